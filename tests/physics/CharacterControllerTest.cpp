// The character controller on flat ground, slopes, steps, ledges and walls.
#include <cmath>

#include "PhysicsFixture.h"

namespace orv::test {
namespace {

constexpr float skin = 0.08f;  // the controller's default skin width

struct PhysicsController : PhysicsFixture {
    SceneObject* ground = floor();
    CharacterController* cc = controller(vec3(0));
    float fallSpeed = 0;
    int frames = 0, groundedFrames = 0;

    vec3 feet() const { return cc->object().position(); }

    // A frame of the player walking at `velocity` with gravity, as the game does it.
    CollisionFlags walkFrame(vec3 velocity) {
        float dt = world->time.fixedDeltaTime;
        fallSpeed = cc->isGrounded() ? -1 : fallSpeed - 9.81f * dt;
        CollisionFlags flags = cc->move(vec3(velocity.x, fallSpeed, velocity.z) * dt);
        step();
        ++frames;
        if (flags & CollisionFlags::Below) ++groundedFrames;
        return flags;
    }
    void walk(vec3 velocity, float seconds) {
        frames = groundedFrames = 0;
        for (int i = 0; i < int(std::lround(seconds / world->time.fixedDeltaTime)); ++i) walkFrame(velocity);
    }
    void settle() { walk(vec3(0), 0.5f); }

    // A ramp of `degrees` rising along +x from the ground at x = 2.
    void ramp(float degrees) {
        SceneObject* o = scene.create("Ramp");
        quat r = math::fromEuler(vec3(0, 0, degrees));
        o->setPositionAndRotation(vec3(2, 0, 0) - r * vec3(-10, 0.5f, 0), r);
        o->add<BoxCollider>()->size = vec3(20, 1, 10);
    }
    static float rampHeight(float degrees, float x) { return (x - 2) * std::tan(glm::radians(degrees)); }

    // A block from x = 2 on whose top is `height` up.
    void block(float x, float height) { box("Block", vec3(x + 5, height / 2, 0), vec3(10, height, 10)); }
};

TEST_F(PhysicsController, StandsAndWalksOnFlatGround) {
    cc->object().setPosition(vec3(0, 0.5f, 0));
    walk(vec3(0), 1);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(feet().y, skin, 1e-3) << "it keeps its skin width off the ground";
    EXPECT_EQ(cc->collisionFlags(), CollisionFlags::Below);

    walk(vec3(3, 0, 0), 2);
    EXPECT_NEAR(feet().x, 6, 1e-3);
    EXPECT_NEAR(feet().y, skin, 1e-3);
    EXPECT_EQ(groundedFrames, frames);
}

TEST_F(PhysicsController, WalksUpAGentleSlopeAndStandsOnIt) {
    ramp(30);
    settle();
    walk(vec3(2, 0, 0), 3);
    EXPECT_NEAR(feet().x, 6, 0.05f);
    // Resting on the slope: the hemisphere's centre is radius / cos(30°) above it.
    float expected = rampHeight(30, feet().x) + 0.5f / std::cos(glm::radians(30.0f)) - 0.5f + skin;
    EXPECT_NEAR(feet().y, expected, 0.02f);
    EXPECT_EQ(groundedFrames, frames);

    vec3 standing = feet();
    walk(vec3(0), 2);
    EXPECT_LT(glm::length(feet() - standing), 0.01f) << "it does not slide down a walkable slope";
    EXPECT_TRUE(cc->isGrounded());

    walk(vec3(-3, 0, 0), 2);
    EXPECT_NEAR(feet().y, skin, 1e-3);
    EXPECT_EQ(groundedFrames, frames) << "walking down, it keeps to the slope";
}

TEST_F(PhysicsController, OneLongMoveClimbsAsFarAsManyShortOnes) {
    ramp(30);
    settle();
    cc->move(vec3(3, -0.1f, 0));  // a long frame's worth, rising 1.7 m on the ramp
    EXPECT_NEAR(feet().x, 3, 1e-3);
    float expected = rampHeight(30, feet().x) + 0.5f / std::cos(glm::radians(30.0f)) - 0.5f + skin;
    EXPECT_NEAR(feet().y, expected, 0.02f);
    EXPECT_TRUE(cc->isGrounded());
}

TEST_F(PhysicsController, ASteepSlopeBlocksItAndSlidesItDown) {
    ramp(60);
    settle();
    walk(vec3(2, 0, 0), 2);
    EXPECT_LT(feet().y, skin + 0.05f) << "it never climbs a slope beyond the slope limit";
    EXPECT_LT(feet().x, 2.0f);

    cc->object().setPosition(vec3(3, rampHeight(60, 3) + 0.7f, 0));
    walk(vec3(0), 3);
    EXPECT_LT(feet().x, 2) << "it slid down to the foot of the slope";
    EXPECT_NEAR(feet().y, skin, 0.05f);
}

TEST_F(PhysicsController, ClimbsStepsWithinTheStepOffsetAndFollowsThemDown) {
    for (int i = 1; i <= 5; ++i) block(2 + 0.3f * float(i - 1), 0.2f * float(i));
    settle();
    walk(vec3(2, 0, 0), 2);
    EXPECT_GT(feet().x, 3.5f) << "past the last step";
    EXPECT_NEAR(feet().y, 1 + skin, 1e-3);
    EXPECT_EQ(groundedFrames, frames);

    walk(vec3(-2, 0, 0), 2.5f);
    EXPECT_LT(feet().x, 1.5f);
    EXPECT_NEAR(feet().y, skin, 1e-3);
    EXPECT_EQ(groundedFrames, frames) << "it follows the steps down instead of falling off each";
}

TEST_F(PhysicsController, ALedgeAboveTheStepOffsetBlocksIt) {
    block(2, 0.5f);
    settle();
    std::vector<float> xs;
    CollisionFlags flags = CollisionFlags::None;
    for (int i = 0; i < 100; ++i) {
        flags = walkFrame(vec3(2, 0, 0));
        xs.push_back(feet().x);
    }
    // Stopped with its side within the skin width of the ledge's face, and still.
    EXPECT_GT(2 - 0.5f - feet().x, 0);
    EXPECT_LE(2 - 0.5f - feet().x, skin + 1e-4f);
    EXPECT_EQ(*std::min_element(xs.end() - 20, xs.end()), *std::max_element(xs.end() - 20, xs.end()));
    EXPECT_NEAR(feet().y, skin, 1e-3);
    EXPECT_EQ(flags, CollisionFlags::Sides | CollisionFlags::Below);
}

// A doorway whose lintel is lower than the capsule lifted by its step offset,
// but higher than the capsule itself: the walk goes through under it, and the
// same doorway with a step up at its threshold is still climbed.
TEST_F(PhysicsController, WalksUnderALintelThatTheStepLiftWouldHit) {
    for (float threshold : {0.0f, 0.15f}) {
        SCOPED_TRACE(threshold);
        SceneObject* wallA = box("WallA", vec3(2, 1.5f, -1.05f), vec3(0.2f, 3, 1.0f));
        SceneObject* wallB = box("WallB", vec3(2, 1.5f, 1.05f), vec3(0.2f, 3, 1.0f));
        const float lintelBottom = 2.2f;  // the capsule is 2 m, lifted 2.3 m
        SceneObject* lintel = box("Lintel", vec3(2, lintelBottom + 0.4f, 0), vec3(0.2f, 0.8f, 1.1f));
        SceneObject* sill = threshold > 0 ? box("Sill", vec3(4, threshold / 2, 0), vec3(4, threshold, 4)) : nullptr;
        cc->object().setPosition(vec3(0, skin, 0));
        settle();
        walk(vec3(2, 0, 0), 2.5f);
        EXPECT_GT(feet().x, 3.5f) << "through the doorway";
        EXPECT_NEAR(feet().y, threshold + skin, 1e-3);
        for (SceneObject* o : {wallA, wallB, lintel, sill})
            if (o) scene.destroy(o);
        step();
    }
}

TEST_F(PhysicsController, SlidesAlongAWallAtFortyFiveDegrees) {
    SceneObject* wall = box("Wall", vec3(3, 1, 0), vec3(0.2f, 3, 20));
    wall->setEulerAngles(vec3(0, 45, 0));
    const vec3 facing = glm::normalize(vec3(-1, 0, 1));  // the wall's side facing the controller
    settle();
    bool slid = false;
    for (int i = 0; i < 100; ++i) {
        CollisionFlags flags = walkFrame(vec3(2, 0, 0));
        float gap = glm::dot(feet() + vec3(0, 1, 0) - wall->position(), facing) - 0.1f;
        ASSERT_GE(gap, 0.5f - 1e-3f) << "frame " << i << ": the capsule went into the wall";
        slid = slid || (flags & CollisionFlags::Sides);
    }
    EXPECT_TRUE(slid);
    // It meets the wall after about 1.1 s, then goes along it at half the speed in z.
    EXPECT_GT(feet().z, 0.8f) << "it went along the wall";
    float gap = glm::dot(feet() + vec3(0, 1, 0) - wall->position(), facing) - 0.1f;
    EXPECT_LT(gap, 0.5f + skin + 0.01f) << "and stayed against it";
}

TEST_F(PhysicsController, CrouchingChangesTheCapsule) {
    box("Beam", vec3(3, 2, 0), vec3(2, 1, 10));  // its underside 1.5 m up
    settle();
    walk(vec3(2, 0, 0), 1.5f);
    EXPECT_LT(feet().x, 2) << "standing, it does not fit under";

    cc->height = 1.2f;
    cc->center = vec3(0, 0.6f, 0);
    walk(vec3(2, 0, 0), 1);
    EXPECT_GT(feet().x, 3) << "crouched, it does";
    EXPECT_NEAR(feet().y, skin, 1e-3);

    auto top = physics.raycast(feet() + vec3(0, 1.35f, 0), vec3(0, -1, 0), 1);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->collider, cc) << "casts see the crouched capsule";
    EXPECT_NEAR(top->point.y, feet().y + 1.2f, 1e-3);
}

TEST_F(PhysicsController, FlagsAboveAndBelow) {
    box("Ceiling", vec3(0, 3, 0), vec3(10, 1, 10));  // its underside 2.5 m up
    settle();
    CollisionFlags flags = cc->move(vec3(0, 1, 0));
    EXPECT_EQ(flags, CollisionFlags::Above);
    EXPECT_FALSE(cc->isGrounded());
    EXPECT_NEAR(feet().y, 2.5f - 2 - skin, 1e-3);
    flags = cc->move(vec3(0, -1, 0));
    EXPECT_EQ(flags, CollisionFlags::Below);
    EXPECT_TRUE(cc->isGrounded());
}

// Pushes what the controller walks into, as the player does.
class Pusher : public Component, public ControllerHitListener {
public:
    std::vector<ControllerColliderHit> hits;
    void onControllerColliderHit(const ControllerColliderHit& hit) override {
        hits.push_back(hit);
        if (Rigidbody* body = hit.collider->attachedRigidbody(); body && std::abs(hit.moveDirection.y) < 0.3f)
            body->setVelocity(vec3(hit.moveDirection.x, 0, hit.moveDirection.z) * 2.0f);
    }
};

TEST_F(PhysicsController, TellsItsObjectWhatItRanIntoToPushIt) {
    Rigidbody* crate = dynamicBox("Crate", vec3(2, 0.5f, 0), 5);
    auto* pusher = cc->object().add<Pusher>();
    settle();
    pusher->hits.clear();
    walk(vec3(2, 0, 0), 1);

    auto* crateCollider = crate->object().get<Collider>();
    auto hit = std::find_if(pusher->hits.begin(), pusher->hits.end(),
                            [&](const ControllerColliderHit& h) { return h.collider == crateCollider; });
    ASSERT_NE(hit, pusher->hits.end());
    EXPECT_EQ(hit->controller, cc);
    EXPECT_NEAR(hit->normal.x, -1, 0.05f);
    EXPECT_NEAR(hit->moveDirection.x, 1, 1e-3);
    EXPECT_NEAR(hit->point.x, 1.5f, 0.05f);
    EXPECT_GT(crate->object().position().x, 2.5f) << "pushed along";
    EXPECT_GT(std::count_if(pusher->hits.begin(), pusher->hits.end(), [&](auto& h) { return h.collider == ground->get<Collider>(); }), 0)
        << "the ground is hit too";
}

TEST_F(PhysicsController, WithoutAPhysicsWorldItMovesFreely) {
    auto bare = makeWorld(false);
    SceneObject* o = bare->emptyScene().create("Player");
    auto* free = o->add<CharacterController>();
    EXPECT_EQ(free->move(vec3(1, -1, 0)), CollisionFlags::None);
    EXPECT_EQ(o->position(), vec3(1, -1, 0));
}

}  // namespace
}  // namespace orv::test
