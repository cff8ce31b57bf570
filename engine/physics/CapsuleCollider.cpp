/*
 * Describes the capsule to the physics code as a ShapeSpec and reflects its fields.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace orv {

ShapeSpec CapsuleCollider::shape() const {
    ShapeSpec s;
    s.kind = ShapeSpec::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    // The field is a plain int, so stray values are clamped to an axis: 5 becomes 2, -1 becomes 0.
    s.axis = std::clamp(direction, 0, 2);
    return s;
}

void CapsuleCollider::reflect(Reflector<CapsuleCollider>& r) {
    r.inherit<Collider>();
    r.field("center", &CapsuleCollider::center).field("radius", &CapsuleCollider::radius);
    r.field("height", &CapsuleCollider::height).field("direction", &CapsuleCollider::direction);
}
ORV_COMPONENT(CapsuleCollider);

}  // namespace orv
