#pragma once
// A static triangle mesh: the mesh given, or else its object's MeshRenderer's.
// It is hollow (only its surface collides) and never simulated by a Rigidbody.
// Rays hit its triangles from the front only.
#include <memory>

#include "engine/core/Mesh.h"
#include "engine/physics/Collider.h"

namespace orv {

class MeshCollider : public Collider {
public:
    std::shared_ptr<Mesh> mesh;

    ShapeSpec shape() const override;
    std::shared_ptr<const Mesh> shapeMesh() const override;
    static void reflect(Reflector<MeshCollider>& r);
};

}  // namespace orv
