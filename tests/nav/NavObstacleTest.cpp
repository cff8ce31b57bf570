// Carving obstacles: a door across a corridor blocks paths while carving and
// frees them when it stops, is disabled or moves away.
#include "nav/NavFixture.h"

namespace orv {
namespace {

using test::addFloor;

// Puts carving obstacles on a mesh that is already baked and watches paths break and mend along a
// narrow corridor. No test rebuilds the mesh for an obstacle: a change to one reaches the mesh
// when the world runs a frame, so a frame has to pass between the change and the query. Two points
// near the corridor's ends serve as start and goal, and a door between them is moved, switched,
// copied, destroyed or waited at. The last test uses a wide floor to check the direction of a
// turned box.
struct ShapeCase {
    const char* name;
    NavObstacleShape shape;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

// A corridor 20 m long and 2 m wide along X.
struct NavObstacleTest : test::NavTest {
    const vec3 west{-8, 0, 0}, east{8, 0, 0};

    void SetUp() override {
        addFloor(scene, {-10, 0, -1}, {10, 0, 1});
        nav.build(scene);
    }
    // Across the corridor at `x`: a thin box (a door) or a post.
    NavMeshObstacle* addDoor(float x, NavObstacleShape shape = NavObstacleShape::Box, bool carving = true) {
        SceneObject* o = scene.create("Door");
        o->setPosition({x, 1, 0});
        auto* d = o->add<NavMeshObstacle>();
        d->shape = shape;
        // Standing at y = 1, it reaches from the floor to 2 m, and its 2 m along z cover the
        // corridor from side to side, -1 to 1.
        d->size = {0.1f, 2, 2};
        d->radius = 0.6f;  // with the agents' 0.3 on each side it spans the walkable 1.4 m
        d->height = 2;
        d->carving = carving;
        return d;
    }
    void nextFrame() { test::run(*world, 1, 0.02f); }
};

struct NavObstacleShapeTest : NavObstacleTest, ::testing::WithParamInterface<ShapeCase> {};

TEST_P(NavObstacleShapeTest, CarvingBlocksTheCorridorAndStoppingFreesIt) {
    NavMeshObstacle* door = addDoor(0, GetParam().shape, false);
    nextFrame();
    EXPECT_TRUE(nav.isReachable(west, east)) << "a door that does not carve leaves the mesh alone";

    door->carving = true;
    nextFrame();
    EXPECT_FALSE(nav.isReachable(west, east));
    const NavPath blocked = nav.calculatePath(west, east);
    ASSERT_EQ(blocked.status, NavPathStatus::Partial);
    EXPECT_LT(blocked.corners.back().x, 0) << "ends on this side of the door";

    door->carving = false;
    nextFrame();
    EXPECT_TRUE(nav.isReachable(west, east));
}

INSTANTIATE_TEST_SUITE_P(Shapes, NavObstacleShapeTest,
                         ::testing::Values(ShapeCase{"Box", NavObstacleShape::Box}, ShapeCase{"Capsule", NavObstacleShape::Capsule}));

TEST_F(NavObstacleTest, DisablingOrMovingACarvingObstacleMendsTheMesh) {
    NavMeshObstacle* door = addDoor(0);
    nextFrame();
    ASSERT_FALSE(nav.isReachable(west, east));

    door->setEnabled(false);
    nextFrame();
    EXPECT_TRUE(nav.isReachable(west, east));
    door->setEnabled(true);
    nextFrame();
    EXPECT_FALSE(nav.isReachable(west, east));

    door->object().setPosition({0, 1, 5});  // off the corridor
    nextFrame();
    EXPECT_TRUE(nav.isReachable(west, east));
    // The door now cuts at x = 4. West still reaches x = 2, which shows that the cut at 0 is gone.
    door->object().setPosition({4, 1, 0});
    nextFrame();
    EXPECT_FALSE(nav.isReachable(west, east));
    EXPECT_TRUE(nav.isReachable(west, {2, 0, 0}));
}

TEST_F(NavObstacleTest, ACopyCarvesOnItsOwn) {
    NavMeshObstacle* door = addDoor(0);
    nextFrame();
    SceneObject* copy = scene.instantiate(door->object(), {4, 1, 0}, quat(1, 0, 0, 0));
    nextFrame();
    // x = 2 lies between the two doors, so each of these queries crosses one of them.
    EXPECT_FALSE(nav.isReachable(west, {2, 0, 0})) << "the original still cuts";
    EXPECT_FALSE(nav.isReachable({2, 0, 0}, east)) << "and so does the copy";
    scene.destroy(&door->object());
    test::run(*world, 2, 0.02f);
    EXPECT_TRUE(nav.isReachable(west, {2, 0, 0})) << "the original's cut went with it";
    EXPECT_FALSE(nav.isReachable(west, east)) << "the copy's stays";
    scene.destroy(copy);
    test::run(*world, 2, 0.02f);
    EXPECT_TRUE(nav.isReachable(west, east));
}

TEST_F(NavObstacleTest, AnAgentWaitsAtAShutDoorAndGoesOnWhenItOpens) {
    NavMeshAgent* a = addAgent(west);
    ASSERT_TRUE(a->setDestination(east));
    // Dropped in after the destination was accepted, so the agent has a goal whose way is then
    // shut.
    NavMeshObstacle* door = addDoor(0);
    runSeconds(8);
    // The door's near face is at -0.05, and the agents' radius of 0.3 keeps the centre short of
    // -0.35.
    EXPECT_LT(a->object().position().x, -0.4f) << "did not pass the door";
    EXPECT_TRUE(a->hasPath());
    EXPECT_LT(glm::length(a->velocity()), 0.05f);

    door->carving = false;
    EXPECT_TRUE(runUntil([&] { return a->object().position().x > 7.9f; }, 10));
}

TEST_F(NavObstacleTest, ATurnedBoxCutsAlongItsTurnedSides) {
    test::addFloor(scene, {-10, 0, -10}, {10, 0, 10});
    nav.build(scene);
    SceneObject* o = scene.create("Bench");
    o->setPosition({0, 0.5f, 0});
    o->setEulerAngles({0, 30, 0});
    auto* bench = o->add<NavMeshObstacle>();
    bench->size = {6, 1, 0.2f};
    bench->carving = true;
    nextFrame();
    // Two metres along the bench's own X axis, and its mirror image across world X.
    const vec3 along = o->transformDirection({1, 0, 0}) * 2.0f;
    // 2 m is inside the bench's half length of 3, and the reach of 0.1 is less than the agents'
    // 0.3 added round the cut, so no free mesh is near enough.
    EXPECT_FALSE(nav.samplePosition(along, 0.1f)) << "on the turned bench";
    // The mirrored point is 60 degrees off the bench's line, so 2 * sin(60) = 1.73 m away from it.
    EXPECT_TRUE(nav.samplePosition(vec3(along.x, 0, -along.z), 0.1f)) << "where it would be turned the other way";
}

}  // namespace
}  // namespace orv
