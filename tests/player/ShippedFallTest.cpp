// Falls in the shipped house: the water tower's broken railing is a drop
// the player walks off and lands hard from, the pit in the spider cave is
// deadly and costs a day.
#include "ShippedGame.h"

#include "game/PlayerStatus.h"

namespace orv::test {
namespace {

struct ShippedFallTest : ShippedGame {
    // Walks with the stick held forward until `arrived`; false after `limit` s.
    bool walkUntil(const std::function<bool()>& arrived, double limit) {
        holdStickForward();
        bool ok = runUntil(arrived, limit);
        releaseStick();
        frames(2);
        return ok;
    }
    // Turns the body by swipes across the look area: 18 degrees a swipe.
    void turn(int quarterTurns) {
        const float drag = quarterTurns > 0 ? 540 : -540;
        for (int i = 0; i < 5 * std::abs(quarterTurns); ++i) swipe(lookCentre() - vec2(drag / 2, 0), {drag, 0});
    }
};

TEST_F(ShippedFallTest, WalkingOffTheWaterTowerLandsHardAndLocksForTheClipAndAFifthOfASecond) {
    const float lawn = 13.4f, deck = 20.9f;
    // From the open lawn round to the foot of the stair, which climbs north
    // along the east fence.
    standAt({29.5f, lawn, 1.3f}, 90);
    ASSERT_TRUE(walkUntil([&] { return position().x > 32.9f; }, 2)) << "to the foot of the stair";
    turn(-1);  // north
    ASSERT_TRUE(walkUntil([&] { return position().z > 17.6f; }, 6)) << "up the stair and along the east walk";
    EXPECT_NEAR(position().y, deck, 0.1f) << "on the deck";
    turn(-1);  // west, along the north walk
    ASSERT_TRUE(walkUntil([&] { return position().x < 29.8f; }, 4));
    turn(-1);  // south, along the west walk, to the broken railing
    ASSERT_TRUE(walkUntil([&] { return position().z < 16.3f; }, 3));
    ASSERT_NEAR(position().y, deck, 0.1f);
    EXPECT_FALSE(fall->isFalling);

    turn(1);  // west again: nothing but air
    const double clip = fall->playerAnimation->getClipLength("playerLandBad");
    holdStickForward();
    ASSERT_TRUE(runUntil([&] { return fall->isLanding; }, 3)) << "no hard landing";
    const double landed = world->time.time;
    EXPECT_NEAR(position().y, lawn, 0.1f) << "on the lawn";
    EXPECT_FALSE(fps->isAllowedToMove);
    EXPECT_TRUE(fall->LandSound->activeSelf());
    EXPECT_TRUE(fall->playerAnimation->isPlaying("playerLandBad"));

    // The finger stays on the stick: nothing moves until the clip is over.
    const vec3 down = position();
    ASSERT_TRUE(runUntil([&] { return fps->isAllowedToMove; }, 3));
    EXPECT_NEAR(world->time.time - landed, clip, frameTime + 1e-4);
    EXPECT_LT(horizontalDistance(down, position()), 1e-3f);
    EXPECT_TRUE(fall->isLanding);
    ASSERT_TRUE(runUntil([&] { return !fall->isLanding; }, 1));
    EXPECT_NEAR(world->time.time - landed, clip + 0.2, frameTime + 1e-4);
    releaseStick();
    holdStickForward();
    seconds(0.5);
    EXPECT_GT(horizontalDistance(down, position()), 2) << "walks again";
    EXPECT_FALSE(fall->DeathFall);
    EXPECT_EQ(days->CurrentDay, 1) << "a hard landing is not a death";
}

TEST_F(ShippedFallTest, ThePitInTheSpiderCaveKillsAndTheNextDayBegins) {
    auto* status = world->scene()->findComponent<PlayerStatus>(true);
    ASSERT_TRUE(status);
    // The cave floor west of the pit, facing east over it.
    standAt({9.0f, 8.1f, 25.25f}, 90);
    ASSERT_FALSE(fall->DeathFall);
    holdStickForward();
    ASSERT_TRUE(runUntil([&] { return fall->DeathFall; }, 2)) << "into the deadly drop's volume";
    ASSERT_TRUE(runUntil([&] { return status->Killed; }, 5)) << "the fall never ended in a death";
    EXPECT_LT(position().y, 8.1f - 20);
    EXPECT_FALSE(fall->isLanding) << "a death, not a hard landing";
    releaseStick();
    EXPECT_TRUE(runUntil([&] { return days->CurrentDay == 2; }, 10)) << "the day is lost";
}

}  // namespace
}  // namespace orv::test
