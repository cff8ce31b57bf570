#pragma once
#include "engine/physics/Collider.h"

namespace orv {

// A capsule along one of its object's axes. The height includes both rounded
// ends; the radius scales with the larger of the two other axes' scales.
class CapsuleCollider : public Collider {
public:
    vec3 center{0};
    float radius = 0.5f;
    float height = 2;
    int direction = 1;  // 0 X, 1 Y, 2 Z

    ShapeSpec shape() const override;
    static void reflect(Reflector<CapsuleCollider>& r);
};

}  // namespace orv
