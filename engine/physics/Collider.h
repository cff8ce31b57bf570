#pragma once
// The base of every collider. A collider takes part in the physics world while
// it is enabled (the component's flag, "enabled" in scene data) and its object
// is active, and follows its object's transform, scale included.
//
// Without a Rigidbody on its object a collider is static; once its object is
// moved (after the collider entered the world) it is a kinematic collider from
// then on: it pushes bodies, and it sets off trigger volumes like a kinematic
// body. With a Rigidbody, the object's first non-trigger collider (a trigger
// if it has no other; never a MeshCollider) is what the body simulates, the
// object's other colliders follow it kinematically. Colliders on child
// objects are not part of a parent's body.
//
// Triggers. A trigger collider reports overlaps with anything that moves (a
// body, a character controller, a moved collider) or while it moves itself;
// two colliders that never moved never report. After every physics step,
// onTriggerExit, then onTriggerEnter, then onTriggerStay (every later step
// while they overlap) go to the active, enabled components of both objects,
// the trigger's first, each about the other collider; pairs go in the order
// of their colliders' ids. A collider leaving the world (disabled, its object
// deactivated, or destroyed: at the end of the frame) has its exits sent at
// once, to the components still active. The layer collision matrix and
// ignored pairs (PhysicsWorld) keep triggers quiet as they keep solids apart.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace orv {

struct Mesh;
class Rigidbody;
class ColliderBody;
class PhysicsWorld;

// A collider's shape in its object's local space, before the object's scale.
struct ShapeSpec {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    vec3 center{0};
    vec3 size{1};           // box
    float radius = 0.5f;    // sphere, capsule
    float height = 2;       // capsule, both ends included
    int axis = 1;           // capsule: 0 X, 1 Y, 2 Z
    bool upright = false;   // capsule along the world's up axis whatever the rotation
    const Mesh* mesh = nullptr;
    bool operator==(const ShapeSpec&) const = default;
};

class Collider : public Component {
public:
    bool isTrigger = false;

    Collider();
    Collider(const Collider& other);  // copies the fields, never the physics state
    ~Collider() override;

    // The enabled Rigidbody on this collider's object, if any.
    Rigidbody* attachedRigidbody() const;
    // Grows with creation: orders trigger events deterministically.
    uint64_t id() const { return id_; }

    virtual ShapeSpec shape() const = 0;
    // The mesh named by shape(), kept alive while the collider uses it.
    virtual std::shared_ptr<const Mesh> shapeMesh() const { return nullptr; }

    void onEnable() override;
    void onDisable() override;

    static void reflect(Reflector<Collider>& r);

protected:
    // The physics world of this collider's scene (null in worlds made without services).
    PhysicsWorld* physics() const;

private:
    friend class PhysicsWorld;
    uint64_t id_;
    std::vector<uint64_t> ignored_;       // ids of colliders this one never touches
    bool moved_ = false;                  // its object moved while it was in the world: kinematic for good
    std::unique_ptr<ColliderBody> body_;  // present while the collider is in the physics world
};

}  // namespace orv
