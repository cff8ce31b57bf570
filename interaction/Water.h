#pragma once
// A water surface that flows: its material's texture slides along at
// (XSpeed, YSpeed) a second. What falls in splashes: an item, and the planks
// of the kicked spider-cellar hatch.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/MeshRenderer.h"

namespace orv {

class Water : public Component {
public:
    float XSpeed = 0.5f, YSpeed = 0.5f;
    float OffsetX = 1, OffsetY = 1;  // the texture offset now
    std::shared_ptr<AudioClip> WaterSplash_;
    Ref<MeshRenderer> WaterM;  // its own renderer when unset

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflector<Water>& r);
};

}  // namespace orv
