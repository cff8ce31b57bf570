#pragma once
#include "engine/physics/Collider.h"

namespace orv {

// A sphere; a non-uniform scale scales it by its largest component.
class SphereCollider : public Collider {
public:
    vec3 center{0};
    float radius = 0.5f;

    ShapeSpec shape() const override;
    static void reflect(Reflector<SphereCollider>& r);
};

}  // namespace orv
