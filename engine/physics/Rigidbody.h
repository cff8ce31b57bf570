#pragma once
// Puts its object under the physics simulation, through the object's first
// non-trigger collider (see Collider.h); without a collider there it does
// nothing. The simulation writes the object's pose after every physics step;
// moving the object teleports the body.
//
// Fields take effect at the next query or physics step. drag and angularDrag
// mean what they mean in common game engines: every step the velocity is divided
// by (1 + drag * step); they are turned into Bullet's damping for the step.
// Sleeping follows Bullet: a body slower than 0.8 m/s and 1 rad/s for 2 s sleeps.
#include "engine/core/Component.h"

class btRigidBody;

namespace orv {

class Collider;

enum class ForceMode {
    Force,          // newtons, spread over the next physics step
    Impulse,        // newton-seconds, at once
    VelocityChange  // metres per second added at once, whatever the mass
};

struct RigidbodySettings {
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    float step = 0;  // the physics step the drags were converted for
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;
    bool operator==(const RigidbodySettings&) const = default;
};

class Rigidbody : public Component {
public:
    float mass = 1;
    bool useGravity = true;
    bool isKinematic = false;  // moved by its transform, not by forces
    float drag = 0;
    float angularDrag = 0.05f;
    bool freezeRotation = false;

    vec3 velocity() const;
    void setVelocity(vec3 v);
    vec3 angularVelocity() const;  // radians per second
    void setAngularVelocity(vec3 w);
    void addForce(vec3 force, ForceMode mode = ForceMode::Force);
    bool isSleeping() const;
    void wakeUp();

    // The collider the body simulates (null without one, or while disabled).
    Collider* collider() const;

    void onEnable() override;
    void onDisable() override;

    static void reflect(Reflector<Rigidbody>& r);

private:
    friend class PhysicsWorld;
    friend class HingeJoint;
    RigidbodySettings settings(float step) const;
    // The simulated Bullet body, brought up to date; null when there is none.
    btRigidBody* liveBody() const;
};

}  // namespace orv
