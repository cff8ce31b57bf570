// The spider cellar's way in, its two ways out and the pipe's end, walked
// in the shipped house.
#include "atmosphere/BGManager.h"
#include "enemies/Eyes_Orvella.h"
#include "escapes/Enter_SC.h"
#include "escapes/Escapes.h"
#include "escapes/Exit_SC.h"
#include "game/PlayerStatus.h"
#include "interaction/HandlePuzzles.h"
#include "player/ShippedGame.h"

namespace orv::test {
namespace {

struct SpiderCellar : ShippedGame {
    Enter_SC* entrance() { return world->scene()->findComponent<Enter_SC>(true); }
    Exit_SC* exitNamed(const char* name) { return world->scene()->findIncludingInactive(name)->get<Exit_SC>(); }
    BGManager* music() { return world->scene()->findComponent<BGManager>(true); }
    // Walks on from `from`, facing `yaw`, until `done` or three seconds.
    bool walk(vec3 from, float yaw, const std::function<bool()>& done) {
        standAt(from, yaw);
        holdStickForward();
        bool reached = runUntil(done, 3);
        releaseStick();
        frames(5);
        return reached;
    }
};

TEST_F(SpiderCellar, InAndOutOfTheCaves) {
    Eyes_Orvella* eyes = world->scene()->findIncludingInactive("OrvellaParent")->getInChildren<Eyes_Orvella>(true);
    eyes->IsChasing = true;  // she was after the player on the way down
    ASSERT_TRUE(walk(vec3(4.0f, 8.1f, 18.0f), 0, [&] { return entrance()->Entered_SC; }))
        << "never got into the caves, at " << testing::PrintToString(position());
    EXPECT_TRUE(music()->InCellar);
    EXPECT_FALSE(music()->InHouse);
    EXPECT_FALSE(exitNamed("SpiderCellarExit1")->Exited_SC);
    EXPECT_FALSE(exitNamed("SpiderCellarExit2")->Exited_SC);
    EXPECT_GE(eyes->TimerStopVision, 99) << "she loses the player down here";
    EXPECT_TRUE(eyes->playerInSpiderCellar());

    // Up the hatch's flight and out, ducking under its low roof.
    standAt(vec3(3.55f, 9.8f, 14.0f), 180);
    tapKey("C");
    seconds(1);
    ASSERT_TRUE(walk(position(), 180, [&] { return !entrance()->Entered_SC; }))
        << "never got out by the hatch's flight, at " << testing::PrintToString(position());
    EXPECT_TRUE(music()->InHouse);
    EXPECT_FALSE(music()->InCellar);
    EXPECT_TRUE(exitNamed("SpiderCellarExit1")->Exited_SC);
    EXPECT_TRUE(exitNamed("SpiderCellarExit2")->Exited_SC) << "leaving by one way closes both";
}

TEST_F(SpiderCellar, ANewMorningIsFarFromTheCaves) {
    ASSERT_TRUE(walk(vec3(4.0f, 8.1f, 18.0f), 0, [&] { return entrance()->Entered_SC; }));
    world->scene()->findComponent<PlayerStatus>(true)->NormalDeath();
    ASSERT_TRUE(runUntil([&] { return days->CurrentDay == 2; }, 10));
    seconds(3);  // the morning's reset comes before the caption
    EXPECT_FALSE(entrance()->Entered_SC);
    EXPECT_TRUE(exitNamed("SpiderCellarExit1")->Exited_SC);
}

TEST_F(SpiderCellar, ThePipesEndIsTheWayOut) {
    Escapes* escapes = world->scene()->findComponent<Escapes>(true);
    // The way out shows once the iron doors to the pipe are open.
    world->scene()->findComponent<HandlePuzzles>(true)->OpenIronDoors();
    bool escaped = false;
    ASSERT_TRUE(walk(vec3(6.1f, 8.1f, 42.5f), 0, [&] {
        escaped = !fps->isAllowedToMove;
        return escaped;
    })) << "never reached the pipe's end, at " << testing::PrintToString(position());
    EXPECT_FALSE(escapes->PauseLogic->enabled()) << "the pipe's closing scene runs";
}

}  // namespace
}  // namespace orv::test
