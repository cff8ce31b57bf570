#pragma once
// The lights of flashlight mode laid about the house (lit candles, lanterns):
// hidden in the scene, every one shown when the game starts in flashlight
// mode, so that the dark house keeps a few points of light.
#include <vector>

#include "engine/core/Component.h"

namespace orv {

class FlashTorch1 : public Component {
public:
    std::vector<Ref<SceneObject>> Flash;

    void start() override;

    static void reflect(Reflector<FlashTorch1>& r) { r.field("Flash", &FlashTorch1::Flash); }
};

}  // namespace orv
