// Rigid bodies: gravity, sleeping, forces, drag, kinematic switching, write-back.
#include <cmath>

#include "PhysicsFixture.h"

namespace orv::test {
namespace {

// Checks how a body moves by building a small scene, advancing the world in fixed steps and
// comparing the result with a value worked out by hand. Most tests place a crate, change fields or
// call setters on its Rigidbody, step, then read the pose back from the scene object, so both
// directions of the exchange with the simulation are covered. The expected values depend on the
// step length, which is read from the world's time. The floating helper turns gravity off, so that
// only what a test itself does can change the velocity.
struct PhysicsRigidbody : PhysicsFixture {
    float dt = world->time.fixedDeltaTime;

    Rigidbody* floating(const std::string& name, float mass = 1) {
        Rigidbody* rb = dynamicBox(name, vec3(0, 10, 0), mass);
        rb->useGravity = false;
        return rb;
    }
};

TEST_F(PhysicsRigidbody, FallsUnderGravityOneStepAtATime) {
    Rigidbody* rb = dynamicBox("Crate", vec3(0, 10, 0));
    const int n = 25;
    step(n);
    // Bullet's integration: the velocity first, then the position, each step.
    float g = -physics.gravity().y;
    EXPECT_NEAR(rb->velocity().y, -g * dt * n, 1e-4);
    // As the velocity is updated first, step k moves the body by g * dt * dt * k, and the sum over
    // n steps is n * (n + 1) / 2 of these. With n = 25 that is 325 units, which at a dt of 0.02
    // makes a drop of 0.13 * g; updating the position first would give only 300 units.
    EXPECT_NEAR(rb->object().position().y, 10 - g * dt * dt * n * (n + 1) / 2, 1e-4);
}

TEST_F(PhysicsRigidbody, LandsSleepsAndWakes) {
    floor();
    Rigidbody* rb = dynamicBox("Crate", vec3(0, 3, 0));
    step(50);
    EXPECT_FALSE(rb->isSleeping());
    step(200);
    EXPECT_TRUE(rb->isSleeping()) << "at rest for more than 2 s";
    EXPECT_NEAR(rb->object().position().y, 0.5f, 0.02f);
    EXPECT_LT(glm::length(rb->velocity()), 1e-3f);

    uint64_t pose = rb->object().poseVersion();
    step(10);
    // The version must match exactly: even writing back an unchanged pose would count as a move to
    // whatever watches it.
    EXPECT_EQ(rb->object().poseVersion(), pose) << "a sleeping body leaves its object alone";
    rb->wakeUp();
    EXPECT_FALSE(rb->isSleeping());
}

// A small item thrown hard at a thin floor board lands on it: it moves
// farther than its own size in a step, so it is swept, not teleported.
TEST_F(PhysicsRigidbody, ASmallFastBodyDoesNotPassThroughAThinFloor) {
    // At a step of 0.02 these speeds cover 0.1, 0.24 and 0.5 a step, against a key of 0.08 and a
    // board 0.1 thick. The fastest could jump from above the board to below it between two steps.
    for (float speed : {5.0f, 12.0f, 25.0f}) {
        SCOPED_TRACE(speed);
        SceneObject* board = box("Board", vec3(0, -0.05f, 0), vec3(4, 0.1f, 4));
        board->isStatic = true;
        Rigidbody* key = box("Key", vec3(0, 0.6f, 0), vec3(0.08f))->add<Rigidbody>();
        step();
        key->setVelocity(vec3(0.3f, -speed, 0));
        step(100);
        // The board's top is at -0.05 + 0.05 = 0, so the centre of a key 0.08 high rests at 0.04.
        EXPECT_NEAR(key->object().position().y, 0.04f, 0.02f) << "resting on the board";
        scene.destroy(&key->object());
        scene.destroy(board);
        step();
    }
}

TEST_F(PhysicsRigidbody, ForceModes) {
    struct Case {
        ForceMode mode;
        float mass;
        vec3 push;
        vec3 velocity;  // after one step
    };
    // A mass of 2 tells the modes apart: the impulse is divided by it (4 / 2 = 2), the velocity
    // change is not (4), and the force is divided by it and multiplied by the step (100 / 2 * 0.02
    // = 1). The step is written out here, so the last case holds only for a fixed step of 0.02.
    const Case cases[] = {
        {ForceMode::Impulse, 2, {4, 0, 0}, {2, 0, 0}},
        {ForceMode::VelocityChange, 2, {4, 0, 0}, {4, 0, 0}},
        {ForceMode::Force, 2, {100, 0, 0}, {100 / 2 * 0.02f, 0, 0}},
    };
    for (const Case& c : cases) {
        Rigidbody* rb = floating("Crate", c.mass);
        // The crates of earlier cases stay in the scene, so each mode gets a place of its own, 10
        // units from the next, and they can't collide.
        rb->object().setPosition(vec3(10.0f * float(int(c.mode)), 10, 0));
        rb->addForce(c.push, c.mode);
        step();
        EXPECT_NEAR(glm::length(rb->velocity() - c.velocity), 0, 1e-4) << int(c.mode);
        step();
        EXPECT_NEAR(glm::length(rb->velocity() - c.velocity), 0, 1e-4) << int(c.mode) << ": a push lasts one step";
    }
}

TEST_F(PhysicsRigidbody, DragDividesTheVelocityEachStep) {
    Rigidbody* rb = floating("Crate");
    rb->drag = 2;
    rb->angularDrag = 0;
    rb->setVelocity(vec3(10, 0, 0));
    const int n = 20;
    step(n);
    // With a dt of 0.02 the divisor is 1.04 a step, which leaves about 4.56 after 20 steps.
    // Multiplying by 1 - 0.04 instead would leave about 4.42, well outside the tolerance.
    EXPECT_NEAR(rb->velocity().x, 10 / std::pow(1 + 2 * dt, float(n)), 1e-3);
}

TEST_F(PhysicsRigidbody, SwitchingToKinematicAndBack) {
    floor();
    Rigidbody* rb = dynamicBox("Crate", vec3(0, 5, 0));
    step(10);
    rb->isKinematic = true;
    step();
    // The height is read one step after the switch, so the exact comparison below starts from a
    // pose the kinematic body has already been stepped with.
    float held = rb->object().position().y;
    step(20);
    EXPECT_EQ(rb->object().position().y, held) << "kinematic: no longer falls";
    EXPECT_EQ(rb->velocity(), vec3(0));

    // Moved by its transform, it shoves a resting body out of its way.
    Rigidbody* other = dynamicBox("Other", vec3(3, 0.5f, 0));
    step(30);
    for (int i = 0; i < 50; ++i) {
        // Moving 0.06 a step, the crate ends at x = 2.94. With crates one unit wide it touches the
        // other, whose near face is at 2.5, after about 34 moves, and has to push its centre to
        // about 3.94.
        rb->object().setPosition(vec3(0.06f * float(i), 0.5f, 0));
        step();
    }
    EXPECT_GT(other->object().position().x, 3.5f);

    rb->isKinematic = false;
    // Starting again from a height of 5, clear of the other crate, makes any lower height proof of
    // a new fall.
    rb->object().setPosition(vec3(-5, 5, 0));
    step(10);
    EXPECT_LT(rb->object().position().y, 5) << "dynamic again: falls";
    EXPECT_LT(rb->velocity().y, 0);
}

TEST_F(PhysicsRigidbody, MovingTheObjectTeleportsTheBodyKeepingItsVelocity) {
    Rigidbody* rb = floating("Crate");
    rb->setVelocity(vec3(1, 0, 0));
    step();
    rb->object().setPosition(vec3(50, 10, 0));
    EXPECT_EQ(rb->velocity(), vec3(1, 0, 0));
    step();
    // Only the body's own velocity may act after the move: 50 + 1 * 0.02 = 50.02. Had the jump
    // been taken for motion, the body would fly on far beyond that.
    EXPECT_NEAR(rb->object().position().x, 50 + dt, 1e-4);
}

TEST_F(PhysicsRigidbody, TheObjectFollowsTheBodyAroundItsColliderCentre) {
    floor();
    SceneObject* o = scene.create("Barrel");
    o->setPosition(vec3(0, 3, 0));
    o->add<BoxCollider>()->center = vec3(0, 0.5f, 0);  // the object's origin at the bottom
    o->add<Rigidbody>();
    step(150);
    // The collider's centre comes to rest at 0.5, and the object's origin half a unit below it, at
    // 0.
    EXPECT_NEAR(o->position().y, 0, 0.02f);
    auto top = physics.raycast(vec3(0, 5, 0), vec3(0, -1, 0));
    ASSERT_TRUE(top);
    EXPECT_EQ(top->object, o);
    EXPECT_NEAR(top->point.y, o->position().y + 1, 1e-3);
}

TEST_F(PhysicsRigidbody, FreezeRotationKeepsItUpright) {
    floor();
    for (bool frozen : {false, true}) {
        Rigidbody* rb = dynamicBox(frozen ? "Frozen" : "Free", vec3(frozen ? 5.0f : 0.0f, 2, 0));
        rb->object().setEulerAngles(vec3(0, 0, 30));  // lands on an edge
        rb->freezeRotation = frozen;
    }
    step(100);
    EXPECT_NEAR(scene.find("Frozen")->eulerAngles().z, 30, 1e-3);
    // Angles may wrap round, so the shortest difference is taken: 350 against 30 counts as 40, not
    // 320. A box lying flat on a side is at least 30 degrees away from its starting tilt.
    EXPECT_GT(std::abs(math::deltaAngle(scene.find("Free")->eulerAngles().z, 30)), 10) << "it toppled";
}

TEST_F(PhysicsRigidbody, TwoWorldsGiveTheSameResults) {
    auto simulate = [](World& w) {
        Scene& s = w.emptyScene();
        SceneObject* ground = s.create("Floor");
        ground->setPosition(vec3(0, -0.5f, 0));
        ground->add<BoxCollider>()->size = vec3(20, 1, 20);
        std::vector<SceneObject*> crates;
        for (int i = 0; i < 10; ++i) {
            SceneObject* c = s.create("Crate");
            // The uneven offsets and tilts make the crates strike each other and tumble, so a
            // difference in the order of contacts would spread into the final poses.
            c->setPositionAndRotation(vec3(0.3f * float(i % 3), 1 + 1.1f * float(i), 0.2f * float(i % 2)),
                                      math::fromEuler(vec3(7.0f * float(i), 13.0f * float(i), 0)));
            c->add<BoxCollider>();
            c->add<Rigidbody>();
            crates.push_back(c);
        }
        run(w, 120, 0.02f);
        std::vector<float> poses;
        for (SceneObject* c : crates)
            for (float v : {c->position().x, c->position().y, c->position().z, c->rotation().x, c->rotation().w})
                poses.push_back(v);
        return poses;
    };
    auto first = simulate(*world);
    auto other = makeWorld(true);
    // The floats are compared without a tolerance, as the results must be the same to the last
    // bit, not merely close.
    EXPECT_EQ(first, simulate(*other));
}

TEST_F(PhysicsRigidbody, SpawnedCopiesAreBodiesOfTheirOwn) {
    floor();
    Rigidbody* original = dynamicBox("Crate", vec3(0, 2, 0));
    SceneObject* copy = scene.instantiate(original->object(), vec3(5, 2, 0), quat(1, 0, 0, 0));
    // The original goes before the first step, so the copy can't be relying on its body or
    // collider.
    scene.destroy(&original->object());
    step(60);
    ASSERT_TRUE(copy->get<Rigidbody>()->collider());
    EXPECT_NEAR(copy->position().y, 0.5f, 0.02f) << "it fell by itself and landed";
    EXPECT_NEAR(copy->position().x, 5, 1e-3);
}

}  // namespace
}  // namespace orv::test
