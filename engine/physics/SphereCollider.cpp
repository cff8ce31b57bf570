/*
 * Describes the sphere as a ShapeSpec filled afresh from center and radius at each shape() call,
 * with no scale applied here.
 */
#include "engine/physics/SphereCollider.h"

namespace orv {

ShapeSpec SphereCollider::shape() const {
    ShapeSpec s;
    s.kind = ShapeSpec::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

void SphereCollider::reflect(Reflector<SphereCollider>& r) {
    r.inherit<Collider>();
    r.field("center", &SphereCollider::center).field("radius", &SphereCollider::radius);
}
ORV_COMPONENT(SphereCollider);

}  // namespace orv
