#include "interaction/FollowHand.h"

#include <algorithm>

#include "engine/core/World.h"

namespace orv {

void FollowHand::start() {
    // Out of the body's hierarchy, the held item stays in view when the body
    // is put away (in a hiding place, where the rig follows the hiding camera).
    object().setParent(nullptr, true);
    turned_ = object().rotation();
    if (!Head) return;
    const vec3 offset = object().position() - Head->position();
    OffSet_x = offset.x;
    OffSet_y = offset.y;
    OffSet_z = offset.z;
}

void FollowHand::lateUpdate() {
    if (!Head) return;
    const float t = std::clamp(RotateSpeed * time().deltaTime, 0.0f, 1.0f);
    turned_ = glm::slerp(turned_, Head->rotation(), t);
    object().setPositionAndRotation(Head->position() + vec3(OffSet_x, OffSet_y, OffSet_z), turned_);
}

void FollowHand::reflect(Reflector<FollowHand>& r) {
    r.field("Head", &FollowHand::Head).field("OffSet_x", &FollowHand::OffSet_x);
    r.field("OffSet_y", &FollowHand::OffSet_y).field("OffSet_z", &FollowHand::OffSet_z);
    r.field("RotateSpeed", &FollowHand::RotateSpeed);
}

ORV_COMPONENT(FollowHand);

}  // namespace orv
