// The shipped game scene: the day cycle closes every openable of the house
// each morning, so each of its openable fields must point at its own object of
// the house, found under the game's name for it, which no other object shares.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "game/Days.h"
#include "support/TestWorld.h"

namespace orv {
namespace {

TEST(OpenablesTest, TheDayCycleReachesEveryOpenableOfTheHouseByItsOwnName) {
    auto world = test::makeWorld(true);
    ASSERT_TRUE(world->loadSceneNow("Scene"));
    Scene& scene = *world->scene();
    std::vector<Days*> all = scene.findComponents<Days>(true);
    ASSERT_EQ(all.size(), 1u);
    const Days& days = *all.front();

    std::vector<std::pair<const char*, SceneObject*>> fields;
#define ORV_OPENABLE_FIELD(name) fields.emplace_back(#name, days.name.get());
    ORV_DAYS_OPENABLES(ORV_OPENABLE_FIELD)
#undef ORV_OPENABLE_FIELD
    ASSERT_EQ(fields.size(), 37u);

    std::set<SceneObject*> distinct;
    for (auto& [field, object] : fields) {
        ASSERT_TRUE(object) << field << " is not set";
        distinct.insert(object);
        EXPECT_EQ(object->name(), field);
        EXPECT_EQ(scene.findAllNamed(field, true).size(), 1u) << "more than one object is named " << field;
        SceneObject* top = object;
        while (top->parent()) top = top->parent();
        EXPECT_EQ(top->name(), "House") << field << " is not part of the house";
    }
    EXPECT_EQ(distinct.size(), fields.size()) << "two fields point at the same object";
}

}  // namespace
}  // namespace orv
