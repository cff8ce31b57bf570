#pragma once
// A collider's Bullet side: its shape and its collision object. Internal to
// the physics module.
#include <memory>
#include <vector>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace orv {

enum class Motion : uint8_t {
    Static,     // never moved since it entered the world
    Kinematic,  // moved by its transform: pushes bodies, sets off triggers
    Dynamic,    // simulated by its object's Rigidbody
};

// A triangle mesh as Bullet sees it, shared by every collider of the mesh.
struct MeshShape {
    std::shared_ptr<const Mesh> source;
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    // Null when the mesh has no triangles.
    static std::shared_ptr<MeshShape> build(std::shared_ptr<const Mesh> mesh);
};

// Bits of btCollisionObject::getUserIndex2(); the user index is the layer.
inline constexpr int triggerBit = 1;

class ColliderBody {
public:
    explicit ColliderBody(Collider& c) : collider(c) {}

    Collider& collider;
    std::shared_ptr<MeshShape> mesh;
    std::unique_ptr<btCollisionShape> ownShape;  // or the shared mesh's shape
    // Every collider is a Bullet rigid body: of mass 0 unless simulated.
    std::unique_ptr<btRigidBody> body;
    ShapeSpec spec;
    vec3 scale{1};
    vec3 offset{0};  // the centre in the object's frame, scaled
    Motion motion = Motion::Static;
    Rigidbody* rigidbody = nullptr;  // the Rigidbody this collider is the body of
    RigidbodySettings applied;
    uint64_t poseVersion = 0;  // of the object pose the body is at
    int layer = 0;
    bool trigger = false;
    bool objectStatic = false;
    bool inWorld = false;  // false while it has no usable shape
    bool stale = false;    // listed to rebuild at the next sync
    size_t slot = 0;       // in PhysicsWorld::colliders_

    btCollisionShape* shape() const { return ownShape ? ownShape.get() : mesh ? mesh->shape.get() : nullptr; }
};

inline Collider* colliderOf(const btCollisionObject* o) { return static_cast<Collider*>(o->getUserPointer()); }

}  // namespace orv
