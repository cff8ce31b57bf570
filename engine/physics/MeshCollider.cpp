/*
 * Picks the mesh to collide with: the collider's own, or else the one its object's MeshRenderer
 * holds at the time of the call.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Assets.h"
#include "engine/core/MeshRenderer.h"

namespace orv {

std::shared_ptr<const Mesh> MeshCollider::shapeMesh() const {
    if (mesh) return mesh;
    MeshRenderer* renderer = get<MeshRenderer>();
    return renderer ? renderer->mesh : nullptr;
}

ShapeSpec MeshCollider::shape() const {
    ShapeSpec s;
    s.kind = ShapeSpec::Kind::Mesh;
    // Must choose as shapeMesh() does, which keeps this raw pointer's mesh alive.
    if (mesh) s.mesh = mesh.get();
    else if (MeshRenderer* renderer = get<MeshRenderer>()) s.mesh = renderer->mesh.get();
    return s;
}

void MeshCollider::reflect(Reflector<MeshCollider>& r) {
    r.inherit<Collider>();
    r.field("mesh", &MeshCollider::mesh);
}
ORV_COMPONENT(MeshCollider);

}  // namespace orv
