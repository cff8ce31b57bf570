// Hinges (doors) and parent constraints.
#include "PhysicsFixture.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/ParentConstraint.h"

namespace orv::test {
namespace {

// A 1 m wide door hinged on its left edge about the vertical, no gravity.
struct PhysicsHinge : PhysicsFixture {
    // Centred at x = 0.5 and 1 m wide, so its left edge, where the hinge goes, is at x = 0.
    SceneObject* door = box("Door", vec3(0.5f, 1, 0), vec3(1, 2, 0.1f));
    Rigidbody* body = door->add<Rigidbody>();
    HingeJoint* hinge = door->add<HingeJoint>();
    PhysicsHinge() {
        body->mass = 20;
        body->useGravity = false;
        body->angularDrag = 0;
        // In the door's own space: half a width to the left of its centre, which is (0, 1, 0) in
        // the world. The tests measure the hinge's hold against that point.
        hinge->anchor = vec3(-0.5f, 0, 0);
        hinge->axis = vec3(0, 1, 0);
    }
};

TEST_F(PhysicsHinge, SwingsAboutItsAnchorWithinItsLimits) {
    hinge->useLimits = true;
    hinge->minAngle = -10;
    hinge->maxAngle = 45;
    step();
    EXPECT_NEAR(hinge->angle(), 0, 1e-3);

    // At 2 rad/s the 45 degrees (0.785 rad) take about 0.4 s. There is no gravity or angular drag
    // to slow the door before the limit does.
    body->setAngularVelocity(vec3(0, 2, 0));  // opening: positive about +Y
    float widest = 0;
    for (int i = 0; i < 100; ++i) {
        step();
        // The extreme is kept rather than the last angle, because the door need not stay at the
        // limit once it has reached it.
        widest = std::max(widest, hinge->angle());
        ASSERT_NEAR(glm::length(door->transformPoint(hinge->anchor) - vec3(0, 1, 0)), 0, 0.01f) << "the hinge held";
    }
    EXPECT_GT(widest, 40);
    // Leaves the limit 2 degrees of give; the lower bound above shows that the door really got
    // there.
    EXPECT_LT(widest, 47);
    EXPECT_NEAR(math::deltaAngle(door->eulerAngles().y, hinge->angle()), 0, 0.5f) << "the angle is the object's turn";

    body->setAngularVelocity(vec3(0, -3, 0));
    float narrowest = 0;
    for (int i = 0; i < 100; ++i) {
        step();
        narrowest = std::min(narrowest, hinge->angle());
    }
    EXPECT_LT(narrowest, -8);
    EXPECT_GT(narrowest, -12);
}

TEST_F(PhysicsHinge, TheSpringTurnsItToTheTarget) {
    hinge->useSpring = true;
    hinge->spring = 60;
    hinge->damper = 20;
    hinge->targetPosition = 30;
    step(300);
    EXPECT_NEAR(hinge->angle(), 30, 1);
    // Only the target changes, on a hinge already in use: the spring has to take it up while
    // running and turn the door 50 degrees back through zero.
    hinge->targetPosition = -20;
    step(300);
    EXPECT_NEAR(hinge->angle(), -20, 1);
}

TEST_F(PhysicsHinge, AConnectedBodyCarriesIt) {
    SceneObject* frame = box("Frame", vec3(-0.1f, 1, 0), vec3(0.2f, 2, 0.2f));
    Rigidbody* frameBody = frame->add<Rigidbody>();
    // Kinematic, so the frame goes exactly where it is put and the door's weight cannot drag it
    // back.
    frameBody->isKinematic = true;
    hinge->connectedBody = frameBody;
    step();
    for (int i = 1; i <= 50; ++i) {
        // Moved in 50 small steps of 0.04 m, 2 m in all, which takes the hinge point from (0, 1,
        // 0) to (0, 1, 2).
        frame->setPosition(vec3(-0.1f, 1, 0.04f * float(i)));
        step();
    }
    EXPECT_NEAR(glm::length(door->transformPoint(hinge->anchor) - vec3(0, 1, 2)), 0, 0.05f);
}

using PhysicsParentConstraint = PhysicsFixture;

TEST_F(PhysicsParentConstraint, FollowsTheSourceWithItsOffset) {
    SceneObject* hand = scene.create("Hand");
    SceneObject* torch = scene.create("Torch");
    auto* follow = torch->add<ParentConstraint>();
    follow->source = hand;
    follow->positionOffset = vec3(0, 0, 1);
    follow->rotationOffset = vec3(0, 90, 0);

    // A quarter turn about Y takes the offset (0, 0, 1) to (1, 0, 0), hence (2, 2, 3) for the
    // torch; the turns add up to 90 + 90 = 180 degrees.
    hand->setPositionAndRotation(vec3(1, 2, 3), math::fromEuler(vec3(0, 90, 0)));
    step();
    EXPECT_NEAR(glm::length(torch->position() - vec3(2, 2, 3)), 0, 1e-5) << "the offset turns with the source";
    EXPECT_NEAR(torch->eulerAngles().y, 180, 1e-3);

    // Its collider comes along, for the casts that follow.
    torch->add<SphereCollider>()->radius = 0.2f;
    hand->setPosition(vec3(1, 5, 3));
    step();
    auto hit = physics.raycast(vec3(2, 10, 3), vec3(0, -1, 0));
    ASSERT_TRUE(hit);
    // The torch is now at y = 5 and its sphere reaches 0.2 higher.
    EXPECT_NEAR(hit->point.y, 5.2f, 1e-3);

    follow->constraintActive = false;
    // With the constraint off the torch has to keep its last place; had it still followed, its y
    // would drop to 0.
    hand->setPosition(vec3(0));
    step();
    EXPECT_NEAR(torch->position().y, 5, 1e-5);
}

}  // namespace
}  // namespace orv::test
