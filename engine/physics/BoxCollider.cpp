/*
 * Describes the box to the physics code as a ShapeSpec and reflects its centre and size on top of
 * Collider's fields.
 */
#include "engine/physics/BoxCollider.h"

namespace orv {

ShapeSpec BoxCollider::shape() const {
    ShapeSpec s;
    s.kind = ShapeSpec::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

void BoxCollider::reflect(Reflector<BoxCollider>& r) {
    r.inherit<Collider>();
    r.field("center", &BoxCollider::center).field("size", &BoxCollider::size);
}
ORV_COMPONENT(BoxCollider);

}  // namespace orv
