#pragma once
// A hinge between its object's Rigidbody and connectedBody (the world when
// none), for doors that swing. anchor and axis are in the object's local
// space. Angles are in degrees, positive turning the object about the axis by
// the right-hand rule, 0 being its pose when the hinge was made (when it and
// its bodies entered the physics world).
//
// The spring pulls towards targetPosition with a torque of spring × the error
// in radians (N·m per radian), less damper × the hinge's angular speed.
#include <memory>

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

class btHingeConstraint;
class btRigidBody;
class btDiscreteDynamicsWorld;

namespace orv {

class PhysicsWorld;

class HingeJoint : public Component {
public:
    Ref<Rigidbody> connectedBody;
    vec3 anchor{0};
    vec3 axis{1, 0, 0};
    bool useLimits = false;
    float minAngle = 0;
    float maxAngle = 0;
    bool useSpring = false;
    float spring = 0;
    float damper = 0;
    float targetPosition = 0;

    HingeJoint();
    ~HingeJoint() override;

    // The hinge's angle now, 0 while it is not in the physics world.
    float angle() const;

    void onEnable() override;
    void onDisable() override;

    static void reflect(Reflector<HingeJoint>& r);

private:
    friend class PhysicsWorld;
    bool uses(const btRigidBody* body) const;
    void release(btDiscreteDynamicsWorld& dynamics);
    // Before a physics step: makes the Bullet hinge if needed, sets its limits, applies the spring.
    void prepareStep(PhysicsWorld& physics);

    // Bullet's side; copies of the component (spawning) start without one.
    struct Link {
        std::unique_ptr<btHingeConstraint> constraint;
        btRigidBody* bodyA = nullptr;
        btRigidBody* bodyB = nullptr;
        vec3 anchor{0}, axis{0};
        Link();
        Link(const Link&);
        Link& operator=(const Link&) = delete;
        ~Link();
    };
    Link link_;
};

}  // namespace orv
