#pragma once
// A house enemy's footsteps, which the player hears. Every frame a short ray
// down finds the ground (floor, gravel or water); the walk clip's footfall
// events call SoundEffectStep. Standing on a floor in shallow water
// (InWater, set by EnemyWaterStepFix volumes) counts as water.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace orv {

class EnemyFootstep : public Component {
public:
    Ref<AudioSource> FeetSource;
    std::vector<std::shared_ptr<AudioClip>> House, Grass, Water;
    float CurrentGround = 1;  // 1 floor, 2 gravel, 3 water
    float RayDistance = 1.5f;
    bool InWater = false;

    void start() override;
    void update() override;
    void SoundEffectStep();

    static void reflect(Reflector<EnemyFootstep>& r);
};

}  // namespace orv
