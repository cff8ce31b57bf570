// What the bot's planner makes of the shipped house: from where an item that
// fell on the hall stair is seen and taken.
#include <gtest/gtest.h>

#include "app/bot/BotPlanner.h"
#include "engine/core/Scene.h"
#include "player/ShippedGame.h"

namespace orv::test {
namespace {

struct BotPlannerTest : ShippedGame {
    // The house's own item of this tag, out of its group.
    SceneObject* looseItem(const std::string& tag) {
        for (SceneObject* o : world->scene()->findAllWithTag(tag, true)) {
            const SceneObject* top = o;
            while (top->parent()) top = top->parent();
            if (top->name() != "HouseItems") continue;
            o->setParent(nullptr, true);
            o->setActive(true);
            return o;
        }
        return nullptr;
    }
};

// The hall stair (x 10.57..11.68) climbs north from z 6.2 in 15 treads of
// 0.3 m, 0.193 m apart. A hammer a catch threw onto a tread, against the next
// tread's riser, is hidden from the landing above by that tread: it is seen
// from the stair below it, and a player standing there takes it. The bot's
// test of room for the body used to refuse every place on the stair.
TEST_F(BotPlannerTest, AnItemOnAStairTreadIsSeenFromTheStair) {
    SceneObject* hammer = looseItem("hammer");
    ASSERT_TRUE(hammer);
    bot::BotPlanner planner(*world);
    for (int tread : {13, 8, 3}) {
        SCOPED_TRACE("tread " + std::to_string(tread));
        const float top = 13.7f + float(tread + 1) * (16.6f - 13.7f) / 15;
        const float riser = 6.2f + 0.3f * float(tread + 1);  // where the next tread begins
        hammer->setEulerAngles(vec3(90, 90, 0));  // on its side across the stair: 0.13 m high, 0.13 m deep
        hammer->setPosition(vec3(11.34f, top + 0.066f, riser - 0.05f));
        frames(2);
        const std::optional<vec3> stand = planner.viewpoint(*hammer, {});
        ASSERT_TRUE(stand) << "no place to see the hammer from";
        EXPECT_LT(glm::distance(*stand, planner.aimPoint(*hammer)), 4.5f);
    }
}

}  // namespace
}  // namespace orv::test
