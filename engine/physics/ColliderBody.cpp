/*
 * Turns an engine mesh into a Bullet triangle shape, stored together with the arrays it reads.
 */
#include "engine/physics/ColliderBody.h"

#include "engine/core/Mesh.h"

namespace orv {

std::shared_ptr<MeshShape> MeshShape::build(std::shared_ptr<const Mesh> mesh) {
    if (!mesh || mesh->triangleCount() == 0) return nullptr;
    // One index past the positions rejects the whole mesh, as Bullet would read outside the
    // vertices: with 4 positions, index 4 fails.
    for (uint32_t i : mesh->indices)
        if (i >= mesh->positions.size()) return nullptr;
    auto s = std::make_shared<MeshShape>();
    s->source = std::move(mesh);
    // Copies: the mesh may be edited later, Bullet must keep what it indexed.
    for (vec3 p : s->source->positions) s->vertices.insert(s->vertices.end(), {p.x, p.y, p.z});
    s->indices.assign(s->source->indices.begin(), s->source->indices.begin() + s->source->triangleCount() * 3);
    // Bullet keeps these pointers, not the data, so neither vector may be resized from here on.
    // MeshShape declares shape last, so it is destroyed before what it points to.
    s->arrays = std::make_unique<btTriangleIndexVertexArray>(int(s->indices.size() / 3), s->indices.data(),
                                                             int(3 * sizeof(int)), int(s->source->positions.size()),
                                                             s->vertices.data(), int(3 * sizeof(btScalar)));
    s->shape = std::make_unique<btBvhTriangleMeshShape>(s->arrays.get(), true);
    return s;
}

}  // namespace orv
