/*
 * Ties a collider's enabled time to its membership of the physics world, and gives each collider
 * an id of its own.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/ColliderBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace orv {

static uint64_t nextColliderId = 1;

Collider::Collider() : id_(nextColliderId++) {}

// A copy takes a fresh id, since ids order trigger events and must differ; ignored_, moved_ and
// body_ keep their defaults.
Collider::Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger), id_(nextColliderId++) {}

Collider::~Collider() = default;

PhysicsWorld* Collider::physics() const { return world().service<PhysicsWorld>(); }

Rigidbody* Collider::attachedRigidbody() const {
    Rigidbody* rb = object().get<Rigidbody>();
    // A disabled Rigidbody counts as none.
    return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

void Collider::onEnable() {
    if (PhysicsWorld* p = physics()) p->addCollider(*this);
}

void Collider::onDisable() {
    if (PhysicsWorld* p = physics()) p->removeCollider(*this);
}

void Collider::reflect(Reflector<Collider>& r) { r.field("isTrigger", &Collider::isTrigger); }

}  // namespace orv
