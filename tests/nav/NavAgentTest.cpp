// Agents walking the navigation mesh: arrival, path distance, storeys,
// turning, enabling, warping, stopping and determinism.
#include <cmath>

#include "engine/nav/NavMeshBuilder.h"
#include "nav/NavFixture.h"

namespace orv {
namespace {

using test::addBox;
using test::addFloor;

// Leaves the height out, because the mesh may lie a few centimetres off the floor it was built
// from.
float flatDistance(vec3 a, vec3 b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }
float flatSpeed(vec3 v) { return glm::length(vec2(v.x, v.z)); }

// Adds up the straight pieces between the corners. The loop starts at the second corner, so a path
// with no corner or just one has length 0.
float pathLength(const NavPath& p) {
    float sum = 0;
    for (size_t i = 1; i < p.corners.size(); ++i) sum += glm::distance(p.corners[i - 1], p.corners[i]);
    return sum;
}

// A storey-high flight of 14 steps (0.2 up, 0.3 deep) climbing along +X from
// x = 0 to 4.2, onto an upper floor at 2.8 that overhangs the lower floor.
void buildTwoStoreys(Scene& s) {
    addFloor(s, {-8, 0, -3}, {10, 0, 3});
    addFloor(s, {4.2f, 0, -3}, {10, 0, 3}, 2.8f);
    // Each step is a solid block from below the floor up to its tread. The last one, i = 13, ends
    // at x = 14 * 0.3 = 4.2 with its top at 14 * 0.2 = 2.8, flush with the edge of the upper
    // floor.
    for (int i = 0; i < 14; ++i)
        addBox(s, "Step", {0.3f * float(i), -0.2f, -1}, {0.3f * float(i + 1), 0.2f * float(i + 1), 1});
}

// One way of arriving: how far from the target the agent may stop, and whether it slows down for
// it.
struct ArrivalCase {
    float stoppingDistance;
    bool autoBraking;
};

// GoogleTest finds this by its name and prints the case in words instead of as raw bytes.
void PrintTo(const ArrivalCase& c, std::ostream* os) {
    *os << "stoppingDistance " << c.stoppingDistance << (c.autoBraking ? ", braking" : ", not braking");
}

struct NavArrivalTest : test::NavTest, ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(NavArrivalTest, StopsOnceRemainingDistanceIsWithinStoppingDistance) {
    const ArrivalCase c = GetParam();
    addFloor(scene, {-10, 0, -3}, {10, 0, 3});
    nav.build(scene);
    NavMeshAgent* a = addAgent({-8, 0, 0});
    a->stoppingDistance = c.stoppingDistance;
    a->autoBraking = c.autoBraking;
    const vec3 target(8, 0, 0);
    ASSERT_TRUE(a->isOnNavMesh());
    ASSERT_TRUE(a->setDestination(target));
    // setDestination() only asks for the path; a later step finds it. Until then the remaining
    // distance is infinite, so code that compares it with the stopping distance does not take a
    // waiting agent for one that has arrived.
    EXPECT_TRUE(a->pathPending());
    EXPECT_FALSE(a->hasPath());
    EXPECT_TRUE(std::isinf(a->remainingDistance()));

    test::run(*world, 5, 0.02f);
    EXPECT_FALSE(a->pathPending());
    EXPECT_TRUE(a->hasPath());
    // The floor is open, so the path is a straight line and its length must equal the flat
    // distance.
    EXPECT_NEAR(a->remainingDistance(), flatDistance(a->object().position(), target), 0.02f);
    EXPECT_GT(a->remainingDistance(), 15);

    float approachSpeed = 0;  // in the last step before arriving
    // The condition also records the speed for as long as the agent is still on its way, so the
    // last value kept is the speed just before arrival.
    ASSERT_TRUE(runUntil(
        [&] {
            if (a->remainingDistance() <= a->stoppingDistance) return true;
            approachSpeed = flatSpeed(a->velocity());
            return false;
        },
        10));
    // Time to come to rest, so that the gap is measured on a standing agent.
    runSeconds(2);
    const float gap = flatDistance(a->object().position(), target);
    EXPECT_LE(a->remainingDistance(), c.stoppingDistance);
    EXPECT_LT(flatSpeed(a->velocity()), 0.05f);
    EXPECT_TRUE(a->hasPath()) << "arrival keeps the path";
    if (c.autoBraking) {
        EXPECT_LT(approachSpeed, 1) << "slows down before the stopping distance";
        EXPECT_NEAR(gap, c.stoppingDistance, 0.1f) << "and stops there";
    } else {
        EXPECT_GT(approachSpeed, 3) << "runs into the stopping distance at speed";
        // With a stopping distance of 1.5 the agent must end up less than 1.2 from the target:
        // arrival alone does not hold it at the edge.
        EXPECT_LT(gap, c.stoppingDistance - 0.3f) << "and coasts on";
    }
}

// A stopping distance of 0 is tried with braking only; 1.5 is tried both ways, so the pair differs
// in nothing but the braking.
INSTANTIATE_TEST_SUITE_P(Cases, NavArrivalTest,
                         ::testing::Values(ArrivalCase{0, true}, ArrivalCase{1.5f, true}, ArrivalCase{1.5f, false}));

using NavAgentTest = test::NavTest;

TEST_F(NavAgentTest, RemainingDistanceFollowsThePathAroundAWall) {
    addFloor(scene, {-10, 0, -10}, {10, 0, 10});
    // The way round the end is about twice the line from (-5, 0) to (0, 6), 2 * 7.8 = 15.6,
    // against 10 straight through the wall.
    addBox(scene, "Wall", {-0.1f, 0, -10}, {0.1f, 2.5f, 6});  // open beyond z = 6
    nav.build(scene);
    NavMeshAgent* a = addAgent({-5, 0, 0});
    ASSERT_TRUE(a->setDestination({5, 0, 0}));
    test::run(*world, 3, 0.02f);
    ASSERT_TRUE(a->hasPath());
    // Measured from where the agent is now, not from its start, so both lengths cover the same
    // rest of the way.
    const NavPath expected = nav.calculatePath(a->object().position(), {5, 0, 0});
    ASSERT_EQ(expected.status, NavPathStatus::Complete);
    EXPECT_GT(a->remainingDistance(), 15) << "straight across would be 10";
    EXPECT_NEAR(a->remainingDistance(), pathLength(expected), 0.2f);

    ASSERT_TRUE(runUntil([&] { return a->remainingDistance() <= 0; }, 15));
    EXPECT_LT(flatDistance(a->object().position(), {5, 0, 0}), 0.05f);
}

TEST_F(NavAgentTest, ClimbsTheStairsToTheUpperFloor) {
    buildTwoStoreys(scene);
    nav.build(scene);
    const NavPath up = nav.calculatePath({-6, 0, 0}, {8, 2.8f, 0});
    ASSERT_EQ(up.status, NavPathStatus::Complete);
    EXPECT_NEAR(up.corners.back().y, 2.8f, 0.1f);
    // The same spot on the map as the target above, only lower. The height of the target decides
    // which storey is meant.
    const NavPath under = nav.calculatePath({-6, 0, 0}, {8, 0, 0});
    ASSERT_EQ(under.status, NavPathStatus::Complete);
    EXPECT_NEAR(under.corners.back().y, 0, 0.1f) << "the floor below the upper one is its own";

    NavMeshAgent* a = addAgent({-6, 0, 0});
    ASSERT_TRUE(a->setDestination({8, 2.8f, 0}));
    // The destination keeps the upper floor's height and does not drop to the floor underneath.
    EXPECT_NEAR(a->destination().y, 2.8f, 0.1f);
    ASSERT_TRUE(runUntil([&] { return !a->pathPending() && a->remainingDistance() <= 0; }, 20));
    EXPECT_NEAR(a->object().position().y, 2.8f, 0.1f);
    EXPECT_LT(flatDistance(a->object().position(), {8, 0, 0}), 0.05f);
}

TEST_F(NavAgentTest, TurnsTowardsItsVelocityAtItsAngularSpeed) {
    addFloor(scene, {-10, 0, -3}, {10, 0, 3});
    nav.build(scene);
    // Both agents start facing +Z and walk along +X, which is a yaw of 90 degrees. One turns at a
    // limited rate, the other not at all.
    NavMeshAgent* turning = addAgent({-8, 0, 1});
    NavMeshAgent* fixed = addAgent({-8, 0, -1});
    turning->angularSpeed = 90;
    fixed->updateRotation = false;
    ASSERT_TRUE(turning->setDestination({8, 0, 1}));
    ASSERT_TRUE(fixed->setDestination({8, 0, -1}));
    runSeconds(0.5f);
    const float yaw = turning->object().eulerAngles().y;
    // Half a second at 90 degrees a second gives at most 45. The lower bound leaves room for the
    // first steps, before there is a velocity to turn to.
    EXPECT_GT(yaw, 35);
    EXPECT_LE(yaw, 45.1f);  // 90 degrees a second, for at most half a second
    runSeconds(1.5f);
    EXPECT_NEAR(turning->object().eulerAngles().y, 90, 1);
    EXPECT_NEAR(glm::dot(turning->object().forward(), vec3(1, 0, 0)), 1, 1e-3f);
    // The agent walked as well, but its rotation is exactly the one it was made with.
    EXPECT_EQ(fixed->object().rotation(), quat(1, 0, 0, 0));
}

TEST_F(NavAgentTest, KeepsItsOriginBaseOffsetAboveTheMesh) {
    addFloor(scene, {-10, 0, -3}, {10, 0, 3});
    nav.build(scene);
    SceneObject* o = scene.create("Tall");
    // Placed at 1.4, which is neither the mesh height nor the offset, so ending near 1 shows that
    // the offset was applied.
    o->setPosition({-8, 1.4f, 0});
    auto* a = o->add<NavMeshAgent>();
    a->baseOffset = 1;  // set after enabling: the next step applies it
    ASSERT_TRUE(a->setDestination({8, 0, 0}));
    runSeconds(1);
    EXPECT_NEAR(o->position().y, 1, 0.06f);
    // nextPosition() includes the offset: it is the place of the object's origin, not the point on
    // the mesh below it.
    EXPECT_NEAR(a->nextPosition().y, o->position().y, 1e-5f);
    EXPECT_GT(o->position().x, -7);
}

TEST_F(NavAgentTest, DisablingLeavesTheCrowdAndEnablingReturnsWhereItIsNow) {
    addFloor(scene, {-10, 0, -3}, {10, 0, 3});
    nav.build(scene);
    NavMeshAgent* a = addAgent({-8, 0, 0});
    ASSERT_TRUE(a->setDestination({8, 0, 0}));
    runSeconds(1);
    a->setEnabled(false);
    // A disabled agent is off the mesh at once, refuses destinations and leaves its object where
    // it stands.
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->setDestination({8, 0, 0}));
    const vec3 stopped = a->object().position();
    runSeconds(1);
    EXPECT_EQ(a->object().position(), stopped);

    // Moved while disabled and left half a metre up. Enabling must start from this place, not from
    // where the agent left the crowd, and must not bring the old path back.
    a->object().setPosition({3, 0.5f, 2});
    a->setEnabled(true);
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_FALSE(a->hasPath());
    EXPECT_LT(flatDistance(a->object().position(), {3, 0, 2}), 1e-3f);
    EXPECT_NEAR(a->object().position().y, 0, 0.06f) << "put down on the mesh";
    runSeconds(1);
    EXPECT_LT(flatDistance(a->object().position(), {3, 0, 2}), 1e-3f) << "no path: stays";
}

TEST_F(NavAgentTest, WarpsOntoTheMeshAndNotOffIt) {
    addFloor(scene, {-10, 0, -3}, {10, 0, 3});
    nav.build(scene);
    NavMeshAgent* a = addAgent({-8, 0, 0});
    ASSERT_TRUE(a->setDestination({8, 0, 0}));
    runSeconds(0.5f);

    // The target lies 0.3 above the floor and is close enough to be put onto the mesh. The warp
    // ends both the path and the motion.
    ASSERT_TRUE(a->warp({5, 0.3f, 1}));
    EXPECT_LT(flatDistance(a->object().position(), {5, 0, 1}), 1e-3f);
    EXPECT_FALSE(a->hasPath());
    EXPECT_EQ(flatSpeed(a->velocity()), 0);

    // 40 m beyond the edge of the floor. The failed warp does not leave the agent standing where
    // it was: it is off the mesh and takes no destination until a warp succeeds.
    EXPECT_FALSE(a->warp({50, 0, 0}));
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->setDestination({0, 0, 0}));
    ASSERT_TRUE(a->warp({0, 0, 0}));
    // The agent is on the mesh again, so this refusal is about the target alone.
    EXPECT_FALSE(a->setDestination({50, 0, 0})) << "no mesh near the target";

    // Moving the object by hand is a warp too.
    ASSERT_TRUE(a->setDestination({8, 0, 0}));
    runSeconds(0.2f);
    // Half a second later the agent must still stand here; with its old path it would have walked
    // on.
    a->object().setPosition({-5, 0, -1});
    runSeconds(0.5f);
    EXPECT_LT(flatDistance(a->object().position(), {-5, 0, -1}), 1e-3f);
    EXPECT_FALSE(a->hasPath());
}

TEST_F(NavAgentTest, TurningTheObjectByHandKeepsThePath) {
    addFloor(scene, {-10, 0, -3}, {10, 0, 3});
    nav.build(scene);
    NavMeshAgent* a = addAgent({-8, 0, 0});
    // Otherwise the agent would turn itself back towards its velocity and undo the turn made by
    // hand.
    a->updateRotation = false;
    ASSERT_TRUE(a->setDestination({8, 0, 0}));
    runSeconds(0.5f);
    // Facing away from the way it walks. Unlike a change of position, this must not count as a
    // warp.
    a->object().setEulerAngles({0, 180, 0});
    runSeconds(0.5f);
    EXPECT_TRUE(a->hasPath());
    EXPECT_GT(flatSpeed(a->velocity()), 2);
}

TEST_F(NavAgentTest, ASpawnedCopyWalksOnItsOwn) {
    addFloor(scene, {-10, 0, -3}, {10, 0, 3});
    nav.build(scene);
    NavMeshAgent* original = addAgent({-8, 0, -1});
    ASSERT_TRUE(original->setDestination({8, 0, -1}));
    runSeconds(0.5f);
    // Copied while the original is walking, so there is a path and a velocity that the copy could
    // wrongly take over.
    SceneObject* copyObject = scene.instantiate(original->object(), {-8, 0, 1}, quat(1, 0, 0, 0));
    auto* copy = copyObject->get<NavMeshAgent>();
    EXPECT_TRUE(copy->isOnNavMesh());
    EXPECT_FALSE(copy->hasPath()) << "a copy starts without its original's path";
    EXPECT_TRUE(original->hasPath());
    runSeconds(0.5f);
    EXPECT_GT(flatSpeed(original->velocity()), 2) << "the original walks on";
    EXPECT_LT(flatDistance(copyObject->position(), {-8, 0, 1}), 1e-3f);
}

TEST_F(NavAgentTest, AnAgentAwayFromTheMeshIsNotOnIt) {
    addFloor(scene, {-10, 0, -3}, {10, 0, 3});
    nav.build(scene);
    // 10 m above the floor, too far to be put down on it. The agent stays in the air and does not
    // move.
    NavMeshAgent* floating = addAgent({0, 10, 0});
    EXPECT_FALSE(floating->isOnNavMesh());
    EXPECT_FALSE(floating->setDestination({5, 0, 0}));
    runSeconds(0.5f);
    EXPECT_EQ(floating->object().position(), vec3(0, 10, 0));
}

TEST_F(NavAgentTest, StoppingKeepsThePathAndGoingOnFinishesIt) {
    addFloor(scene, {-10, 0, -3}, {10, 0, 3});
    nav.build(scene);
    NavMeshAgent* a = addAgent({-8, 0, 0});
    ASSERT_TRUE(a->setDestination({8, 0, 0}));
    runSeconds(1);
    a->isStopped = true;
    // A second to slow down, so that the position taken next is one of rest.
    runSeconds(1);
    const vec3 halted = a->object().position();
    runSeconds(0.5f);
    EXPECT_LT(flatDistance(a->object().position(), halted), 1e-3f);
    // A stop is only a pause: the path and the distance still to go remain, and clearing the flag
    // is enough to finish the walk without a new destination.
    EXPECT_TRUE(a->hasPath());
    EXPECT_GT(a->remainingDistance(), 5);
    a->isStopped = false;
    EXPECT_TRUE(runUntil([&] { return a->remainingDistance() <= 0; }, 10));
}

// Two agents meeting head-on in a passage too narrow to pass each other: the
// one pushed back is held up and stalls for as long as that goes on; the
// one that gets on, or one walking freely, never stalls for long, and a stop
// or a new destination ends the stall.
TEST_F(NavAgentTest, StalledTimeGrowsWhileAnotherAgentHoldsItUp) {
    addFloor(scene, {-10, 0, -4}, {10, 0, 4});
    // The two walls reach the edges of the floor at z = -4 and 4, so the passage between them is
    // the only way across, for the free agent too.
    addBox(scene, "WallS", {-6, 0, -4}, {6, 2.5f, -0.5f});  // a passage 1 m wide for 12 m
    addBox(scene, "WallN", {-6, 0, 0.5f}, {6, 2.5f, 4});
    nav.build(scene);
    NavMeshAgent* west = addAgent({-8, 0, 0}, "West");
    NavMeshAgent* east = addAgent({8, 0, 0}, "East");
    NavMeshAgent* free = addAgent({-8, 0, 3.5f}, "Free");
    // Each goal lies 1 m beyond the other agent's start, so the two have to get past each other.
    ASSERT_TRUE(west->setDestination({9, 0, 0}));
    ASSERT_TRUE(east->setDestination({-9, 0, 0}));
    ASSERT_TRUE(free->setDestination({8, 0, 3.5f}));
    // The longest stalls are kept because stalledTime() can go back to 0 during the run.
    float westMost = 0, eastMost = 0, freeMost = 0;
    runUntil(
        [&] {
            westMost = std::max(westMost, west->stalledTime());
            eastMost = std::max(eastMost, east->stalledTime());
            freeMost = std::max(freeMost, free->stalledTime());
            // Never true, so the run always lasts the full 7 s and its result is not needed.
            return false;
        },
        7);
    // Which of the two gives way is not laid down, so the times are sorted and not tied to a name.
    const float first = std::min(westMost, eastMost), second = std::max(westMost, eastMost);
    EXPECT_LT(first, 1) << "one gets through, pushing the other back";
    EXPECT_GT(second, 3) << "the other is held up the while";
    EXPECT_LT(freeMost, 1) << "on its way it gets nearer all the time";
    NavMeshAgent* held = eastMost > westMost ? east : west;
    const vec3 heldGoal = held == east ? vec3(-9, 0, 0) : vec3(9, 0, 0);
    // The whole way is 17 m, so more than 15 left means that it has gained less than 2 m.
    ASSERT_GT(flatDistance(held->object().position(), heldGoal), 15) << "back where it started, or further";

    held->isStopped = true;
    runSeconds(0.1f);
    EXPECT_EQ(held->stalledTime(), 0) << "a stop is no stall";
    held->isStopped = false;
    runSeconds(0.1f);
    EXPECT_GT(held->stalledTime(), 0);
    // To the side, out of the other agent's way. The time must fall to 0 with the call itself,
    // before any step has run.
    ASSERT_TRUE(held->setDestination(held->object().position() + vec3(0, 0, 3)));
    EXPECT_EQ(held->stalledTime(), 0) << "a new destination starts the watch afresh";
}

TEST_F(NavAgentTest, ResetPathAndSetVelocity) {
    addFloor(scene, {-10, 0, -3}, {10, 0, 3});
    nav.build(scene);
    NavMeshAgent* a = addAgent({-8, 0, 0});
    ASSERT_TRUE(a->setDestination({8, 0, 0}));
    runSeconds(1);
    ASSERT_GT(flatSpeed(a->velocity()), 3);

    // Takes the speed away but not the path, so the agent speeds up again by itself in the next
    // steps.
    a->setVelocity(vec3(0));
    EXPECT_EQ(a->velocity(), vec3(0));
    runSeconds(0.2f);
    EXPECT_GT(flatSpeed(a->velocity()), 1) << "steering picks up again";

    a->resetPath();
    EXPECT_FALSE(a->hasPath());
    // Without a path the distance is 0, not infinite as it is while a path is pending. A check of
    // the distance alone therefore cannot tell a reset agent from one that has arrived.
    EXPECT_EQ(a->remainingDistance(), 0);
    runSeconds(1.5f);
    EXPECT_LT(flatSpeed(a->velocity()), 1e-3f);
}

TEST_F(NavAgentTest, AgentsEnabledBeforeTheBakeAreSetDownAfterIt) {
    addFloor(scene, {-10, 0, -3}, {10, 0, 3});
    // There is no mesh yet when this agent is enabled. It waits off the mesh, and build() itself
    // puts it down, with no step needed in between.
    NavMeshAgent* early = addAgent({-8, 0.2f, 0});
    EXPECT_FALSE(early->isOnNavMesh());
    nav.build(scene);
    ASSERT_TRUE(early->isOnNavMesh());
    ASSERT_TRUE(early->setDestination({8, 0, 0}));
    runSeconds(1);
    // A rebuild keeps agents walking to their destinations.
    nav.build(scene);
    EXPECT_TRUE(early->isOnNavMesh());
    // Rebuilding in the middle of the walk may ask for the path again, so a pending path must not
    // be taken for arrival.
    EXPECT_TRUE(runUntil([&] { return !early->pathPending() && early->remainingDistance() <= 0; }, 10));
    EXPECT_LT(flatDistance(early->object().position(), {8, 0, 0}), 0.05f);
}

TEST_F(NavAgentTest, ACrowdBiggerThanTheFirstCapacityAllWalks) {
    addFloor(scene, {-20, 0, -20}, {20, 0, 20});
    nav.build(scene);
    std::vector<NavMeshAgent*> agents;
    // Rows of ten, 2 m apart; i / 10 is a whole-number division that gives the row. Agent 89
    // stands at (0, -2), and 15 m further on, at z = 13, is still on the floor.
    for (int i = 0; i < 90; ++i) agents.push_back(addAgent({-18 + float(i % 10) * 2, 0, -18 + float(i / 10) * 2}));
    for (NavMeshAgent* a : agents) {
        ASSERT_TRUE(a->isOnNavMesh());
        ASSERT_TRUE(a->setDestination(a->object().position() + vec3(0, 0, 15)));
    }
    runSeconds(1);
    for (NavMeshAgent* a : agents) EXPECT_GT(flatSpeed(a->velocity()), 1) << a->object().position().x;
}

// Six agents crossing a room through each other, avoiding one another.
std::vector<vec3> crossTheRoom() {
    // Each call builds its own world, so nothing left over from one run can influence the next.
    auto world = test::makeNavWorld({});
    Scene& s = world->emptyScene("Cross");
    addFloor(s, {-6, 0, -6}, {6, 0, 6});
    world->service<NavigationWorld>()->build(s);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 6; ++i) {
        // 60 degrees in radians, which spreads the six agents evenly round a circle of radius 5.
        const float angle = float(i) * 1.0471976f;
        SceneObject* o = s.create("Agent");
        o->setPosition(vec3(std::sin(angle), 0, std::cos(angle)) * 5.0f);
        agents.push_back(o->add<NavMeshAgent>());
        // The goal is the point opposite, so all the ways cross in the middle and the agents must
        // avoid one another there.
        agents.back()->setDestination(-o->position());
    }
    // 8 s for a way of 10 m, which leaves time for the detours.
    test::run(*world, 400, 0.02f);
    std::vector<vec3> out;
    for (NavMeshAgent* a : agents) {
        out.push_back(a->object().position());
        EXPECT_LE(a->remainingDistance(), 0.05f) << "reached the far side";
    }
    return out;
}

TEST(NavDeterminism, TheBakeIsTheSameEveryTime) {
    auto world = test::makeNavWorld({});
    Scene& s = world->emptyScene("Bake");
    addFloor(s, {-15, 0, -15}, {15, 0, 15});  // 5 x 5 tiles, baked on several threads
    addBox(s, "Wall", {-10, 0, 2}, {12, 2.5f, 2.2f});
    buildTwoStoreys(s);
    const NavGeometry geometry = collectNavGeometry(s);
    const NavBake first = bakeNavMesh(geometry, NavSettings()), second = bakeNavMesh(geometry, NavSettings());
    EXPECT_EQ(first.tilesX, 5);
    // One layer for each of the 5 x 5 tiles makes 25; tiles where one floor lies above another
    // need more.
    EXPECT_GT(first.layers.size(), 25u) << "the upper floor adds layers";
    // Compares the layers in order, so neither their content nor their order may depend on which
    // thread finishes first.
    EXPECT_EQ(first.layers, second.layers);
}

TEST(NavDeterminism, TheSameRunEndsInTheSamePlaces) {
    const std::vector<vec3> first = crossTheRoom(), second = crossTheRoom();
    // The positions are compared exactly, without a tolerance: the same start and the same steps
    // must give the very same numbers.
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "agent " << i;
}

}  // namespace
}  // namespace orv
