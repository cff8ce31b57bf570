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

}  // namespace
}  // namespace orv
