// The shipped house: one navigation mesh joins every floor, so the house
// enemies can walk from the player's bedroom to the attic, the cellar and the
// backyard, and to every patrol waypoint.
#include <gtest/gtest.h>

#include "engine/nav/NavigationWorld.h"
#include "support/TestWorld.h"

namespace orv {
namespace {

TEST(HouseNavigationTest, TheBedroomReachesEveryFloorAndWaypoint) {
    auto world = test::makeWorld(true);
    ASSERT_TRUE(world->loadSceneNow("Scene"));
    Scene& scene = *world->scene();
    auto* nav = world->service<NavigationWorld>();
    ASSERT_TRUE(nav && nav->hasNavMesh());

    auto onMesh = [&](const char* name) {
        SceneObject* o = scene.findIncludingInactive(name);
        EXPECT_TRUE(o) << name;
        auto hit = o ? nav->samplePosition(o->position(), 1.5f) : std::nullopt;
        EXPECT_TRUE(hit) << name << " is not on the navigation mesh";
        return hit ? hit->position : vec3(0);
    };
    vec3 bed = onMesh("PositionPlayerBack");
    std::vector<std::string> targets = {"CoffinHidePosAttic", "SaunaPoint", "CoffinHidePosBackyard", "NavVind2"};
    for (int i = 1; i <= 22; ++i) targets.push_back("Nav" + std::to_string(i));
    for (auto& t : targets) EXPECT_TRUE(nav->isReachable(bed, onMesh(t.c_str()))) << "no path from the bed to " << t;
}

// What stands in the way but is no part of the baked mesh (the loose
// furniture, the main door's leaf, the mom's body hanging lower than a head)
// cuts itself out of it: no path leads through the kitchen chair, the hall's
// table, under the mom's body, or out of the main door.
TEST(HouseNavigationTest, NoPathLeadsThroughLooseFurnitureOrTheMainDoor) {
    auto world = test::makeWorld(true);
    world->settings().writeInt("CURVERSION", 2);
    ASSERT_TRUE(world->loadSceneNow("Scene"));
    test::run(*world, 2, 1.0f / 60);  // the carving is applied at the start of a frame
    Scene& scene = *world->scene();
    auto* nav = world->service<NavigationWorld>();
    ASSERT_TRUE(nav && nav->hasNavMesh());

    struct Case {
        const char* why;
        vec3 from, to;
        const char* obstacle;  // the path keeps out of its footprint
    } cases[] = {
        {"from the kitchen window to the hall", {3.3f, 13.7f, 10.9f}, {9.2f, 13.7f, 1.0f}, "Chair"},
        {"along the hall past its side table", {9.2f, 13.7f, 1.0f}, {10.1f, 13.7f, 10.4f}, "Table2"},
        {"from the hall round to the garage", {9.2f, 13.7f, 1.0f}, {-2.2f, 13.45f, 1.0f}, "Door_Main"},
        {"along the upper hall, under the mom's hanging body", {8.45f, 16.6f, 5.0f}, {8.6f, 16.6f, 10.0f}, "Corpse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SceneObject* obstacle = scene.findIncludingInactive(c.obstacle);
        ASSERT_TRUE(obstacle);
        const vec3 o = obstacle->position();
        NavPath path = nav->calculatePath(c.from, c.to);
        ASSERT_EQ(path.status, NavPathStatus::Complete);
        // Walk the path in 5 cm steps: none comes within 35 cm of the obstacle's middle.
        for (size_t i = 1; i < path.corners.size(); ++i) {
            const vec3 a = path.corners[i - 1], b = path.corners[i];
            for (float t = 0; t <= 1; t += 0.05f / std::max(glm::distance(a, b), 0.05f)) {
                const vec3 p = glm::mix(a, b, t);
                EXPECT_GT(glm::length(vec2(p.x - o.x, p.z - o.z)), 0.35f)
                    << "the path goes through " << c.obstacle << " at " << p.x << ", " << p.z;
            }
        }
    }
    // The lawn before the house lies beyond the main door and the garage's
    // south wall, which the car breaks: while both stand, no way leads there.
    NavPath out = nav->calculatePath({-3.0f, 13.45f, 1.2f}, {-3.0f, 13.45f, -2.0f});
    EXPECT_NE(out.status, NavPathStatus::Complete) << "a path leads from the garage out through its wall";
}

// The older layouts keep a grating over the yard's flight down to the caves:
// a standing player stops under it, so the way from the caves to the yard
// must lead round through the house there, and up the flight only where the
// grating is gone.
TEST(HouseNavigationTest, TheYardFlightIsAWayOnlyWithoutItsGrating) {
    struct Case {
        int version;
        bool upTheFlight;
    } cases[] = {{0, false}, {1, false}, {2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("CURVERSION " + std::to_string(c.version));
        auto world = test::makeWorld(true);
        world->settings().writeInt("CURVERSION", c.version);
        ASSERT_TRUE(world->loadSceneNow("Scene"));
        test::run(*world, 2, 1.0f / 60);  // the versions apply, then the carving
        auto* nav = world->service<NavigationWorld>();
        ASSERT_TRUE(nav && nav->hasNavMesh());
        const vec3 antechamber{5.0f, 8.1f, 17.6f}, lawn{16.6f, 13.4f, 16.0f};
        NavPath path = nav->calculatePath(antechamber, lawn);
        ASSERT_EQ(path.status, NavPathStatus::Complete);
        // The flight's upper half: under the grating's hole in the lawn.
        bool under = false;
        for (size_t i = 1; i < path.corners.size(); ++i)
            for (float t = 0; t <= 1; t += 0.02f) {
                const vec3 p = glm::mix(path.corners[i - 1], path.corners[i], t);
                under |= p.x > 12.0f && p.x < 15.0f && p.z > 17.0f && p.z < 18.2f && p.y < 13.3f;
            }
        EXPECT_EQ(under, c.upTheFlight);
    }
}

}  // namespace
}  // namespace orv
