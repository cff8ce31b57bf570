#pragma once
// The menu's clickable bear traps: a click or touch on a trap's collider (an
// object named "ColliderTraps") snaps both traps shut and makes the menu
// figure of Orvella look round.
#include "engine/anim/Animation.h"
#include "engine/core/Component.h"

namespace orv {

class CameraMenu : public Component {
public:
    Ref<SceneObject> BearTrap1, BearTrap2;  // each with an Animation and an AudioSource
    Ref<Animation> OrvellaLook;

    void update() override;

    static void reflect(Reflector<CameraMenu>& r);
};

}  // namespace orv
