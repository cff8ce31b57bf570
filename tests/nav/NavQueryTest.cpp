// What the bake takes from the scene and its settings, and the queries on
// the result: nearest points and paths.
#include <cmath>

#include "engine/nav/NavSettings.h"
#include "nav/NavFixture.h"

namespace orv {
namespace {

using test::addBox;
using test::addFloor;

using NavQueryTest = test::NavTest;

// Builds small scenes from boxes, bakes them and asks the mesh questions whose answers follow from
// the boxes' measurements. Much of the work sits in tables: a case carries a point, a function
// that alters the scene, or a settings text, and the test body bakes after applying it, since the
// mesh reflects the scene as it was at the build. Walkability is read through samplePosition and
// connection through isReachable or the status of a path. The last two tests need no bake: they
// check that a world brings the service and how settings are read from JSON.
struct SampleCase {
    const char* name;
    vec3 point;
    float maxDistance;
    std::optional<vec3> expected;  // nothing: no hit
};

void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.name; }

struct NavSampleTest : test::NavTest, ::testing::WithParamInterface<SampleCase> {};

TEST_P(NavSampleTest, SnapsToTheNearestMeshPointWithinReach) {
    const SampleCase c = GetParam();
    addFloor(scene, {-5, 0, -5}, {5, 0, 5});
    nav.build(scene);
    // Above is 0.5 m over the floor, so a reach of 1 hits and 0.4 misses. Beside the edge the
    // nearest mesh is at 4.7, which is 1.3 from x = 6: inside a reach of 2, outside 1.
    const std::optional<NavHit> hit = nav.samplePosition(c.point, c.maxDistance);
    ASSERT_EQ(hit.has_value(), c.expected.has_value());
    if (!hit) return;
    EXPECT_NEAR(hit->position.x, c.expected->x, 0.1f);
    EXPECT_NEAR(hit->position.y, c.expected->y, 0.06f);
    EXPECT_NEAR(hit->position.z, c.expected->z, 0.1f);
    EXPECT_NEAR(hit->distance, glm::distance(c.point, hit->position), 1e-4f);
    EXPECT_LE(hit->distance, c.maxDistance);
}

// The floor's walkable edge lies the agents' radius (0.3) inside its sides at 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavSampleTest,
    ::testing::Values(SampleCase{"Above", {1, 0.5f, 2}, 1, vec3(1, 0, 2)},
                      SampleCase{"AboveOutOfReach", {1, 0.5f, 2}, 0.4f, std::nullopt},
                      SampleCase{"BesideTheEdge", {6, 0, 0}, 2, vec3(4.7f, 0, 0)},
                      SampleCase{"BesideTheEdgeOutOfReach", {6, 0, 0}, 1, std::nullopt},
                      SampleCase{"FarBelow", {0, -3, 0}, 2, std::nullopt},
                      SampleCase{"NoReachAtAll", {1, 0.5f, 2}, -1, std::nullopt}));

TEST_F(NavQueryTest, WithoutGeometryThereIsNoMeshAndNothingFails) {
    nav.build(scene);
    EXPECT_FALSE(nav.hasNavMesh());
    EXPECT_FALSE(nav.samplePosition({0, 0, 0}, 10));
    EXPECT_EQ(nav.calculatePath({0, 0, 0}, {1, 0, 0}).status, NavPathStatus::Invalid);
    EXPECT_FALSE(nav.isReachable({0, 0, 0}, {1, 0, 0}));
    NavMeshAgent* a = addAgent({0, 0, 0});
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->setDestination({1, 0, 0}));
    runSeconds(0.1f);
}

TEST_F(NavQueryTest, PathsEndPartialWhereTheMeshDoesAndInvalidOffIt) {
    addFloor(scene, {-10, 0, -2}, {-1, 0, 2});
    addFloor(scene, {1, 0, -2}, {10, 0, 2});  // a 2 m gap between the two
    // Blocks z = -2 to 1 of the floor and leaves a metre free, of which the agents' radius of 0.3
    // on both sides leaves z = 1.3 to 1.7.
    addBox(scene, "Pillar", {-6, 0, -2}, {-5, 2, 1});
    nav.build(scene);

    const NavPath around = nav.calculatePath({-8, 0, 0}, {-3, 0, 0});
    ASSERT_EQ(around.status, NavPathStatus::Complete);
    ASSERT_GE(around.corners.size(), 3u) << "bends round the pillar";
    EXPECT_NEAR(around.corners.front().x, -8, 0.01f);
    EXPECT_NEAR(around.corners.back().x, -3, 0.01f);
    for (const vec3& c : around.corners) EXPECT_TRUE(nav.samplePosition(c, 0.05f)) << c.x << ", " << c.z;

    const NavPath across = nav.calculatePath({-8, 0, 0}, {8, 0, 0});
    ASSERT_EQ(across.status, NavPathStatus::Partial);
    // The floor stops at x = -1 and the mesh 0.3 before that.
    EXPECT_NEAR(across.corners.back().x, -1.3f, 0.1f) << "the near side of the gap";
    EXPECT_FALSE(nav.isReachable({-8, 0, 0}, {8, 0, 0}));

    // Partial needs both ends on the mesh. Here the goal is 20 m past the floor, and in the next
    // check the start hangs 5 m above it, so there is no path to cut short.
    EXPECT_EQ(nav.calculatePath({-8, 0, 0}, {30, 0, 0}).status, NavPathStatus::Invalid);
    EXPECT_EQ(nav.calculatePath({-8, 5, 0}, {-3, 0, 0}).status, NavPathStatus::Invalid);
}

// ---- What is baked ----

struct SourceCase {
    const char* name;
    std::function<void(Scene&, SceneObject& floor)> setUp;
    bool walkable;
};

void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.name; }

struct NavSourceTest : test::NavTest, ::testing::WithParamInterface<SourceCase> {};

TEST_P(NavSourceTest, BakesStaticOrIncludedMeshesOfActiveObjects) {
    SceneObject* floor = addFloor(scene, {-5, 0, -5}, {5, 0, 5});
    GetParam().setUp(scene, *floor);
    nav.build(scene);
    // The reach of 0.2 finds a surface near y = 0, the floor's top, and not the underside of a
    // thick slab.
    EXPECT_EQ(nav.samplePosition({0, 0, 0}, 0.2f).has_value(), GetParam().walkable);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NavSourceTest,
    ::testing::Values(
        SourceCase{"Static", [](Scene&, SceneObject&) {}, true},
        SourceCase{"NotStatic", [](Scene&, SceneObject& f) { f.isStatic = false; }, false},
        SourceCase{"Inactive", [](Scene&, SceneObject& f) { f.setActive(false); }, false},
        SourceCase{"InactiveParent",
                   [](Scene& s, SceneObject& f) {
                       SceneObject* p = s.create("Off");
                       f.setParent(p);
                       p->setActive(false);
                   },
                   false},
        SourceCase{"RendererDisabled", [](Scene&, SceneObject& f) { f.get<MeshRenderer>()->setEnabled(false); }, false},
        SourceCase{"NoMesh", [](Scene&, SceneObject& f) { f.get<MeshRenderer>()->mesh = nullptr; }, false},
        SourceCase{"Mirrored",  // a slab thicker than a step: its turned-over top must still count
                   [](Scene&, SceneObject& f) {
                       // A negative scale along one axis turns the triangles' winding over. At 1 m
                       // thick and centred at -0.5, the slab has its top at 0 and its underside at
                       // -1, out of the query's reach, so the top itself has to be baked as
                       // walkable.
                       f.setLocalScale({-10, 1, 10});
                       f.setPosition({0, -0.5f, 0});
                   },
                   true},
        SourceCase{"Ignored", [](Scene&, SceneObject& f) { f.add<NavMeshModifier>()->ignoreFromBuild = true; }, false},
        SourceCase{"IgnoredWithItsParent",
                   [](Scene& s, SceneObject& f) {
                       SceneObject* p = s.create("Furniture");
                       p->add<NavMeshModifier>()->ignoreFromBuild = true;
                       f.setParent(p);
                   },
                   false},
        SourceCase{"IgnoringModifierDisabled",
                   [](Scene&, SceneObject& f) {
                       auto* m = f.add<NavMeshModifier>();
                       m->ignoreFromBuild = true;
                       // A disabled modifier counts as none, and the floor is static, so it is
                       // baked.
                       m->setEnabled(false);
                   },
                   true},
        SourceCase{"IncludedThoughNotStatic",
                   [](Scene&, SceneObject& f) {
                       f.isStatic = false;
                       f.add<NavMeshModifier>();
                   },
                   true}));

// ---- The scene's navigation settings ----

struct SettingsCase {
    const char* name;
    const char* settings;  // the scene's "navigation" section
    std::function<vec3(Scene&)> build;  // returns the point to reach from (-5, 0, 0)
    bool reachable;
};

void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }

vec3 stepUp(Scene& s) {  // half a metre up at x = 0
    addFloor(s, {-6, 0, -2}, {0, 0, 2});
    // addFloor takes its height from the last argument, so this slab runs from y = 0.3 to 0.5.
    addFloor(s, {0, 0, -2}, {6, 0, 2}, 0.5f);
    return {5, 0.5f, 0};
}
vec3 lowBeam(Scene& s) {  // 1.5 m of headroom under x = -1 .. 1
    addFloor(s, {-6, 0, -2}, {6, 0, 2});
    addBox(s, "Beam", {-1, 1.5f, -2}, {1, 1.7f, 2});
    return {5, 0, 0};
}
vec3 ramp30(Scene& s) {  // rises 30 degrees from x = -2 to 2
    // 4 * tan(30) = 2.31 m over the 4 m between the floors; the slope itself is 4 / cos(30) = 4.62
    // m long.
    const float rise = 4 * std::tan(glm::radians(30.0f));
    addFloor(s, {-6, 0, -2}, {-2, 0, 2});
    addFloor(s, {2, 0, -2}, {6, 0, 2}, rise);
    SceneObject* ramp = s.create("Ramp");
    ramp->isStatic = true;
    ramp->setLocalScale({4 / std::cos(glm::radians(30.0f)), 0.2f, 4});
    ramp->setEulerAngles({0, 0, 30});
    // The box turns about its centre, so the centre goes half the 0.2 m thickness below the
    // surface, measured along the ramp's own up. The top face then meets the edges of both floors.
    ramp->setPosition(vec3(0, rise / 2, 0) - ramp->up() * 0.1f);
    ramp->add<MeshRenderer>()->mesh = Mesh::builtin("Cube");
    return {5, rise, 0};
}

struct NavSettingsTest : test::NavTest, ::testing::WithParamInterface<SettingsCase> {};

TEST_P(NavSettingsTest, TheAgentSizeComesFromTheScene) {
    const SettingsCase& c = GetParam();
    scene.settings = Json::parse(std::string("{\"navigation\": ") + c.settings + "}");
    const vec3 target = c.build(scene);
    nav.build(scene);
    // Asserted first, so that a failure to arrive can be put down to the step, beam or slope and
    // not to a missing goal.
    ASSERT_TRUE(nav.samplePosition(target, 0.1f)) << "the far floor is walkable";
    EXPECT_EQ(nav.isReachable({-5, 0, 0}, target), c.reachable);
}

// Each shape comes twice, once with the defaults and once with one setting changed, and the two
// answers are opposite.
INSTANTIATE_TEST_SUITE_P(Cases, NavSettingsTest,
                         ::testing::Values(SettingsCase{"StepTooHigh", "{}", stepUp, false},
                                           SettingsCase{"StepClimbable", "{\"agentMaxClimb\": 0.6}", stepUp, true},
                                           SettingsCase{"BeamTooLow", "{}", lowBeam, false},
                                           SettingsCase{"ShortAgentFits", "{\"agentHeight\": 1.2}", lowBeam, true},
                                           SettingsCase{"RampWalkable", "{}", ramp30, true},
                                           SettingsCase{"RampTooSteep", "{\"agentMaxSlope\": 20}", ramp30, false}));

TEST_F(NavQueryTest, AWiderAgentKeepsFurtherFromWalls) {
    addFloor(scene, {-5, 0, -5}, {5, 0, 5});
    addBox(scene, "Wall", {0, 0, -5}, {0.2f, 2.5f, 5});
    for (float radius : {0.3f, 0.8f}) {
        scene.settings = {{"navigation", {{"agentRadius", radius}}}};
        nav.build(scene);
        // Just left of the wall's face at x = 0, so the left edge of the mesh is nearer than the
        // right one: 0.29 against 0.51 m for a radius of 0.3.
        const std::optional<NavHit> hit = nav.samplePosition({-0.01f, 0, 0}, 2);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->position.x, -radius, 0.1f) << "radius " << radius;
    }
}

TEST(NavService, IsPartOfEveryWorldHeadlessToo) {
    auto world = test::makeWorld(true);
    ASSERT_TRUE(world->headless());
    // No addService call here: the world has to come with the service.
    EXPECT_NE(world->service<NavigationWorld>(), nullptr);
}

TEST(NavSettings, ReadsValidValuesAndKeepsDefaultsForTheRest) {
    const NavSettings defaults;
    // A bad value costs just itself: zero, a string where a number belongs and a slope of 95 fall
    // back to the defaults, while the radius and tile size beside them are kept.
    const NavSettings read = NavSettings::fromJson(
        Json::parse(R"({"agentRadius": 0.5, "tileSize": 32, "cellSize": 0, "cellHeight": "fine", "agentMaxSlope": 95})"));
    EXPECT_EQ(read.agentRadius, 0.5f);
    EXPECT_EQ(read.tileSize, 32);
    EXPECT_EQ(read.cellSize, defaults.cellSize);
    EXPECT_EQ(read.cellHeight, defaults.cellHeight);
    EXPECT_EQ(read.agentMaxSlope, defaults.agentMaxSlope);
    EXPECT_EQ(NavSettings::fromJson(Json::parse(R"({"tileSize": 300})")).tileSize, defaults.tileSize);
    EXPECT_EQ(NavSettings::fromJson(Json()).agentHeight, defaults.agentHeight);
}

}  // namespace
}  // namespace orv
