#pragma once
// The robot design of Orvella ("RoboDesigns"): when the game starts she gets
// the robot figure, its clips and higher-pitched voices instead of her own.
#include <memory>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace orv {

class AI_Orvella;

class OrvellaRobot : public Component {
public:
    Ref<SceneObject> Design, OldDesign;  // the robot figure, her own figure
    Ref<SceneObject> CamOrvella, NewPos1;
    Ref<AI_Orvella> Orvella;
    Ref<Animation> NewAnim1;
    std::shared_ptr<AnimationClip> NewIdle1, NewWalk1, NewHit1;
    Ref<SceneObject> NavGrandpaRename;
    Ref<AudioSource> Jump1, ISee1;

    void start() override;

    static void reflect(Reflector<OrvellaRobot>& r);
};

}  // namespace orv
