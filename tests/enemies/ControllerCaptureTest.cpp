// Captures and deaths of the player as the enemies see them in the shipped
// game scene: a death stops Orvella only when she takes part, and the next
// day frees her again.
#include "ControllerFixture.h"
#include "game/SettingsKeys.h"

namespace orv::test {
namespace {

using ControllerCapture = GameScene;

TEST_F(ControllerCapture, ADeathStopsHerOnlyWhenSheTakesPart) {
    struct Case {
        int orvellaKey;
        bool stopped;
    } cases[] = {{1, true}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("Orvella " + std::to_string(c.orvellaKey));
        startFirstDay([&](SettingsStore& s) { s.writeInt(keys::Orvella, c.orvellaKey); });
        controller()->SpawnOrvella();  // brought in by hand when she does not take part
        status()->NormalDeath();
        EXPECT_EQ(orvellaAI()->CaughtPlayer, c.stopped);
        EXPECT_EQ(orvellaAI()->Agent->enabled(), !c.stopped);
    }
}

TEST_F(ControllerCapture, ACatchClearsTheKnockOutsAndGrandpasNap) {
    startFirstDay([](SettingsStore& s) { s.writeInt(keys::Orvella, 1); });
    for (void (PlayerStatus::*variant)() : {&PlayerStatus::OrvellaCaughtYou, &PlayerStatus::OrvellaCaughtYouBed}) {
        controller()->OrvellaKilled = controller()->GrandpaKilled = true;
        (status()->*variant)();
        EXPECT_FALSE(controller()->OrvellaKilled);
        EXPECT_FALSE(controller()->GrandpaKilled);
    }
}

TEST_F(ControllerCapture, EachMorningClearsHerCatchEvenWhenSheStaysAway) {
    startFirstDay([](SettingsStore& s) { s.writeInt(keys::Orvella, 0); });
    orvellaAI()->CaughtPlayer = true;
    status()->KnockDeath();
    ASSERT_GT(runUntil([&] { return days()->CurrentDay == 2 && at("Player")->activeSelf(); }, 30), 0);
    EXPECT_FALSE(orvellaAI()->CaughtPlayer);
    EXPECT_FALSE(orvella()->activeSelf()) << "she does not take part";
}

}  // namespace
}  // namespace orv::test
