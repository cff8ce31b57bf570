// The layer collision matrix and colliders told to ignore each other.
#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"

namespace orv {

// Counts the trigger enters of its object.
class EnterCounter : public Component {
public:
    int enters = 0;
    void onTriggerEnter(Collider&) override { ++enters; }
};

namespace test {
namespace {

// The lookup's result is dereferenced unchecked, so the name has to be that of an existing layer.
int layer(const char* name) { return *layers::index(name); }

struct PhysicsFilters : PhysicsFixture {
    SceneObject* ground = floor();
    // A crate on layer "Item" falling onto the floor from 2 m.
    Rigidbody* crate = dynamicBox("Crate", vec3(0, 2, 0));
    // The member initialisers have already built the floor and the crate when this body runs, and
    // no step has been taken yet, so the crate is on "Item" from its first contact on.
    PhysicsFilters() { crate->object().setLayer(layer("Item")); }
    float crateY() const { return crate->object().position().y; }
};

TEST_F(PhysicsFilters, IgnoredLayersPassThroughEachOther) {
    Physics::ignoreLayerCollision(*world, layer("Item"), layer("Default"));
    EXPECT_FALSE(physics.layersCollide(layer("Default"), layer("Item")));
    EXPECT_TRUE(physics.layersCollide(layer("Default"), layer("Enemy")));
    step(50);
    // On the floor the crate's centre would rest at 0.5; below -1 it has passed the underside of
    // the 1 m deep slab.
    EXPECT_LT(crateY(), -1) << "fell through the floor";

    // Collisions come back for what meets afterwards.
    Physics::ignoreLayerCollision(*world, layer("Item"), layer("Default"), false);
    crate->object().setPosition(vec3(0, 2, 0));
    // Setting the position leaves the speed of the fall in the body, so it is cleared for the
    // second drop to start from rest.
    crate->setVelocity(vec3(0));
    step(100);
    EXPECT_NEAR(crateY(), 0.5f, 0.02f);
}

TEST_F(PhysicsFilters, ChangingTheMatrixDropsPairsAlreadyTouching) {
    step(100);
    ASSERT_NEAR(crateY(), 0.5f, 0.02f);
    Physics::ignoreLayerCollision(*world, layer("Item"), layer("Default"));
    // A crate at rest may be asleep, and a sleeping body is not moved by gravity: without this it
    // could hang where the floor held it.
    crate->wakeUp();
    step(30);
    EXPECT_LT(crateY(), 0);
}

TEST_F(PhysicsFilters, IgnoringOneColliderKeepsTheOthers) {
    // Its top is at -3.5 + 0.5 = -3, so the crate of half height 0.5 comes to rest with its centre
    // at -2.5.
    SceneObject* lower = box("Lower", vec3(0, -3.5f, 0), vec3(10, 1, 10));
    Physics::ignoreCollision(*crate->object().get<Collider>(), *ground->get<Collider>());
    step(100);
    EXPECT_NEAR(crateY(), -2.5f, 0.02f) << "through the floor, onto the one below";
    (void)lower;

    Physics::ignoreCollision(*crate->object().get<Collider>(), *ground->get<Collider>(), false);
    crate->object().setPosition(vec3(0, 2, 0));
    step(100);
    EXPECT_NEAR(crateY(), 0.5f, 0.02f);
}

// Game code tells its choice again every frame (a swinging door and the
// player): a pair already ignored changes nothing, and what rests on the
// collider sleeps on.
TEST_F(PhysicsFilters, IgnoringAPairAgainLeavesItsCollidersAsTheyAre) {
    // It has no body and lies far from the crate. What matters is that the other half of the pair,
    // the ground, is what the crate sleeps on.
    SceneObject* other = box("Other", vec3(20, 0, 0));
    Physics::ignoreCollision(*ground->get<Collider>(), *other->get<Collider>());
    step(400);
    ASSERT_TRUE(crate->isSleeping());
    for (int i = 0; i < 30; ++i) {
        Physics::ignoreCollision(*ground->get<Collider>(), *other->get<Collider>());
        step();
    }
    EXPECT_TRUE(crate->isSleeping());
    EXPECT_NEAR(crateY(), 0.5f, 0.02f);
}

TEST_F(PhysicsFilters, TheMatrixAndIgnoresAlsoKeepTriggersQuiet) {
    SceneObject* zone = box("Zone", vec3(0, -10, 0), vec3(4), true);
    zone->setLayer(layer("Trigger"));
    auto* counter = zone->add<EnterCounter>();
    SceneObject* mover = ball("Mover", vec3(0, -20, 0));
    // One step with the mover 8 m below the zone's underside, so that the later move is a real
    // entry from outside.
    step();

    Physics::ignoreLayerCollision(*world, layer("Trigger"), layer("Default"));
    mover->setPosition(vec3(0, -10, 0));
    step(2);
    EXPECT_EQ(counter->enters, 0);

    Physics::ignoreLayerCollision(*world, layer("Trigger"), layer("Default"), false);
    // Set before the next step: the matrix lets the two layers meet again, so from here on the
    // ignored pair alone keeps the count at 0.
    Physics::ignoreCollision(*zone->get<Collider>(), *mover->get<Collider>());
    step(2);
    EXPECT_EQ(counter->enters, 0);

    Physics::ignoreCollision(*zone->get<Collider>(), *mover->get<Collider>(), false);
    step(2);
    // The mover has not moved since it was put inside. Lifting the last filter is enough for an
    // enter, and the second step does not count it again.
    EXPECT_EQ(counter->enters, 1);
}

TEST_F(PhysicsFilters, ControllersFollowTheMatrixToo) {
    SceneObject* wall = box("Wall", vec3(2, 1, 0), vec3(0.2f, 2, 10));
    wall->setLayer(layer("EnemyPass"));
    CharacterController* cc = controller(vec3(0));
    cc->object().setLayer(layer("Player"));
    Physics::ignoreLayerCollision(*world, layer("Player"), layer("EnemyPass"));
    cc->move(vec3(0, -0.1f, 0));
    // 60 moves of 0.1 m make the 6 m expected below, past the wall at 1.9 to 2.1. The small
    // downward part keeps the controller in touch with the floor, so that the last move still
    // reports it grounded.
    for (int i = 0; i < 60; ++i) cc->move(vec3(0.1f, -0.01f, 0));
    EXPECT_NEAR(cc->object().position().x, 6, 1e-3) << "walked through";
    EXPECT_TRUE(cc->isGrounded()) << "the floor is still there";
}

}  // namespace
}  // namespace test
}  // namespace orv
