#pragma once
// Turns a bone (a house enemy's head) toward a target, on top of whatever
// the animation made of it, within an angle and at a turn rate.
//
// The animation service runs it after the late updates. Each frame it reads
// the bone's local rotation as posed by the animation (or as left, when
// nothing animates it), turns its forward (+Z) toward the target by at most
// maxAngle degrees, scaled by weight, and moves the applied turn toward that
// at `speed` degrees a second (at once when speed <= 0). Without a target
// object, it looks at targetPoint when useTargetPoint is set, straight on
// otherwise. Disabled, it gives the bone back its own rotation.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"

namespace orv {

class HeadLookAt : public Component {
public:
    Ref<SceneObject> bone;
    Ref<SceneObject> target;
    vec3 targetPoint{0};  // in the world
    bool useTargetPoint = false;
    float weight = 1;
    float maxAngle = 70;
    float speed = 180;

    HeadLookAt() = default;
    // A spawned copy starts with its bone unturned.
    HeadLookAt(const HeadLookAt& o)
        : Component(o), bone(o.bone), target(o.target), targetPoint(o.targetPoint),
          useTargetPoint(o.useTargetPoint), weight(o.weight), maxAngle(o.maxAngle), speed(o.speed) {}

    void onDisable() override;
    // The animation service's late frame.
    void aim(float dt);

    static void reflect(Reflector<HeadLookAt>& r);

private:
    quat base_{1, 0, 0, 0};     // the bone's own local rotation
    quat turn_{1, 0, 0, 0};     // applied on top of it, in the bone's frame
    quat written_{1, 0, 0, 0};  // what we left on the bone
    bool turned_ = false;       // the bone holds written_
};

}  // namespace orv
