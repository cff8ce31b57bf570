/*
 * Passes velocity, force and sleep calls on to the Bullet body that PhysicsWorld simulates for
 * this component. The component holds only its settings: each call looks the body up again through
 * liveBody() and keeps no pointer to it. Without a physics service or a body, reads give zero,
 * null or false and writes do nothing. onEnable and onDisable tell the physics world when the
 * component comes and goes.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/World.h"
#include "engine/physics/ColliderBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace orv {

// The values are positional and must follow the field order of RigidbodySettings; two swapped
// floats or bools would still compile.
RigidbodySettings Rigidbody::settings(float step) const {
    return {mass, drag, angularDrag, step, useGravity, isKinematic, freezeRotation};
}

Collider* Rigidbody::collider() const {
    PhysicsWorld* physics = world().service<PhysicsWorld>();
    return physics ? physics->simulatedCollider(*this) : nullptr;
}

btRigidBody* Rigidbody::liveBody() const {
    PhysicsWorld* physics = world().service<PhysicsWorld>();
    return physics ? physics->liveBody(*this) : nullptr;
}

vec3 Rigidbody::velocity() const {
    btRigidBody* b = liveBody();
    return b ? bt::toGlm(b->getLinearVelocity()) : vec3(0);
}

// Ignored for a kinematic body. Bullet does not move a sleeping body, so without activate(true)
// the new velocity could sit there unused.
void Rigidbody::setVelocity(vec3 v) {
    if (btRigidBody* b = liveBody(); b && !isKinematic) {
        b->setLinearVelocity(bt::toBt(v));
        b->activate(true);
    }
}

vec3 Rigidbody::angularVelocity() const {
    btRigidBody* b = liveBody();
    return b ? bt::toGlm(b->getAngularVelocity()) : vec3(0);
}

void Rigidbody::setAngularVelocity(vec3 w) {
    if (btRigidBody* b = liveBody(); b && !isKinematic) {
        b->setAngularVelocity(bt::toBt(w));
        b->activate(true);
    }
}

void Rigidbody::addForce(vec3 force, ForceMode mode) {
    btRigidBody* b = liveBody();
    if (!b || isKinematic) return;
    // With mass 2 and a step of 0.02 s, 10 along x adds 0.1 m/s as Force, 5 m/s as Impulse and 10
    // m/s as VelocityChange.
    switch (mode) {
        case ForceMode::Force: b->applyCentralForce(bt::toBt(force)); break;
        case ForceMode::Impulse: b->applyCentralImpulse(bt::toBt(force)); break;
        case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + bt::toBt(force)); break;
    }
    b->activate(true);
}

bool Rigidbody::isSleeping() const {
    btRigidBody* b = liveBody();
    return b && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::wakeUp() {
    if (btRigidBody* b = liveBody()) b->activate(true);
}

void Rigidbody::onEnable() {
    if (PhysicsWorld* p = world().service<PhysicsWorld>()) p->rigidbodyEnabled(*this);
}

void Rigidbody::onDisable() {
    if (PhysicsWorld* p = world().service<PhysicsWorld>()) p->rigidbodyDisabled(*this);
}

void Rigidbody::reflect(Reflector<Rigidbody>& r) {
    r.field("mass", &Rigidbody::mass).field("useGravity", &Rigidbody::useGravity);
    r.field("isKinematic", &Rigidbody::isKinematic).field("drag", &Rigidbody::drag);
    r.field("angularDrag", &Rigidbody::angularDrag).field("freezeRotation", &Rigidbody::freezeRotation);
}
ORV_COMPONENT(Rigidbody);

}  // namespace orv
