/*
 * Recomputes the object's pose from its source on every apply(), and leaves it alone while
 * inactive or without a source.
 */
#include "engine/physics/ParentConstraint.h"

namespace orv {

void ParentConstraint::apply() {
    SceneObject* s = source.get();
    if (!constraintActive || !s) return;
    quat r = s->rotation();
    // The source's scale plays no part: from (1, 0, 0), unrotated, an offset of (0, 2, 0) gives
    // (1, 2, 0).
    vec3 position = s->position() + r * positionOffset;
    quat rotation = r * math::fromEuler(rotationOffset);
    // Unchanged, it leaves the pose (and its version) alone.
    if (position != object().position() || rotation != object().rotation())
        object().setPositionAndRotation(position, rotation);
}

void ParentConstraint::reflect(Reflector<ParentConstraint>& r) {
    r.field("source", &ParentConstraint::source).field("positionOffset", &ParentConstraint::positionOffset);
    r.field("rotationOffset", &ParentConstraint::rotationOffset);
    r.field("constraintActive", &ParentConstraint::constraintActive);
}
ORV_COMPONENT(ParentConstraint);

}  // namespace orv
