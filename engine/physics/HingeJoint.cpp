/*
 * Keeps a Bullet hinge constraint in step with the component's fields and bodies. Enabling
 * registers the joint with the physics world; prepareStep() then makes, replaces or drops the
 * constraint, refreshes its limits and applies the spring. The link remembers the bodies, anchor
 * and axis the constraint was built from, so a change in one of them shows as a mismatch and
 * forces a rebuild.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace orv {

HingeJoint::Link::Link() = default;
// Copies nothing on purpose: the constraint has a single owner and refers to that joint's bodies.
HingeJoint::Link::Link(const Link&) {}
HingeJoint::Link::~Link() = default;

HingeJoint::HingeJoint() = default;
HingeJoint::~HingeJoint() = default;

float HingeJoint::angle() const {
    return link_.constraint ? glm::degrees(float(link_.constraint->getHingeAngle())) : 0;
}

bool HingeJoint::uses(const btRigidBody* body) const {
    return link_.constraint && (link_.bodyA == body || link_.bodyB == body);
}

void HingeJoint::release(btDiscreteDynamicsWorld& dynamics) {
    if (!link_.constraint) return;
    // Removed from the world before it is destroyed, as Bullet holds only a bare pointer to it.
    dynamics.removeConstraint(link_.constraint.get());
    link_.constraint.reset();
    link_.bodyA = link_.bodyB = nullptr;
}

// The hinge's frame in the world: at the anchor, its Z along the axis (Bullet's hinge axis).
static btTransform hingeFrame(vec3 anchor, vec3 axis) {
    btVector3 z = bt::toBt(glm::normalize(axis));
    btVector3 x, y;
    btPlaneSpace1(z, x, y);
    // btMatrix3x3 takes rows, so this lays x, y and z out as columns, and the frame's local Z maps
    // onto the axis.
    btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    return btTransform(basis, bt::toBt(anchor));
}

void HingeJoint::prepareStep(PhysicsWorld& physics) {
    btDiscreteDynamicsWorld& dynamics = physics.bulletWorld();
    Rigidbody* own = get<Rigidbody>();
    btRigidBody* a = own ? own->liveBody() : nullptr;
    btRigidBody* b = connectedBody ? connectedBody->liveBody() : nullptr;
    // A zero axis cannot be normalized, and a connectedBody without a live body means no hinge at
    // all rather than one to the world.
    bool valid = a && glm::length(axis) > 0 && (!connectedBody || b);
    if (link_.constraint && (!valid || a != link_.bodyA || b != link_.bodyB || anchor != link_.anchor || axis != link_.axis))
        release(dynamics);
    if (!valid) return;

    vec3 worldAxis = object().transformDirection(glm::normalize(axis));
    if (!link_.constraint) {
        btTransform frame = hingeFrame(object().transformPoint(anchor), worldAxis);
        // Both bodies get the same world frame, each in its own space, so the angle starts at 0. A
        // rebuild therefore makes the current pose the new zero.
        btTransform inA = a->getWorldTransform().inverse() * frame;
        if (b) link_.constraint = std::make_unique<btHingeConstraint>(*a, *b, inA, b->getWorldTransform().inverse() * frame);
        else link_.constraint = std::make_unique<btHingeConstraint>(*a, inA);
        dynamics.addConstraint(link_.constraint.get(), true);  // hinged bodies do not collide
        link_.bodyA = a;
        link_.bodyB = b;
        link_.anchor = anchor;
        link_.axis = axis;
    }
    // Set on every step, so limits can change without a rebuild.
    if (useLimits) link_.constraint->setLimit(glm::radians(minAngle), glm::radians(maxAngle));
    else link_.constraint->setLimit(1, -1);  // Bullet: a range below zero is no limit

    if (useSpring) {
        btVector3 w = bt::toBt(worldAxis);
        float speed = float((a->getAngularVelocity() - (b ? b->getAngularVelocity() : btVector3(0, 0, 0))).dot(w));
        float error = glm::radians(targetPosition) - float(link_.constraint->getHingeAngle());
        // With spring 10, damper 1, an error of 0.5 and a speed of 2, the torque is 10 * 0.5 - 1 *
        // 2 = 3 along the axis.
        btVector3 torque = w * (spring * error - damper * speed);
        a->applyTorque(torque);
        if (b) b->applyTorque(-torque);
        // Applying a torque does not wake a sleeping body; within 0.001 radians of the target it
        // is left to sleep.
        if (std::abs(error) > 1e-3f) a->activate();
    }
}

void HingeJoint::onEnable() {
    if (PhysicsWorld* p = world().service<PhysicsWorld>()) p->addHinge(*this);
}

void HingeJoint::onDisable() {
    if (PhysicsWorld* p = world().service<PhysicsWorld>()) p->removeHinge(*this);
}

void HingeJoint::reflect(Reflector<HingeJoint>& r) {
    r.field("connectedBody", &HingeJoint::connectedBody).field("anchor", &HingeJoint::anchor);
    r.field("axis", &HingeJoint::axis).field("useLimits", &HingeJoint::useLimits);
    r.field("minAngle", &HingeJoint::minAngle).field("maxAngle", &HingeJoint::maxAngle);
    r.field("useSpring", &HingeJoint::useSpring).field("spring", &HingeJoint::spring);
    r.field("damper", &HingeJoint::damper).field("targetPosition", &HingeJoint::targetPosition);
}
ORV_COMPONENT(HingeJoint);

}  // namespace orv
