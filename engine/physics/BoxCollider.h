/*
 * A box-shaped collider that builds its spec from its current centre and size.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace orv {

class BoxCollider : public Collider {
public:
    vec3 center{0};
    vec3 size{1};

    ShapeSpec shape() const override;
    static void reflect(Reflector<BoxCollider>& r);
};

}  // namespace orv
