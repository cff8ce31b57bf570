// The day cycle on the real templates: the timed day sequence, the deaths
// that advance the days, the last day, and what each day shows.
#include <cmath>

#include "GameFlowWorld.h"
#include "engine/ui/Graphic.h"
#include "game/SettingsKeys.h"

namespace orv::test {
namespace {

// Runs the game scene in simulated time and checks the day sequence: black screen, caption, waking
// in bed, free play, then a death that leads to the next day. Most tests start a world, wait for
// free play, set the day fields by hand, cause a death and watch what follows. runUntil() returns
// the world time at which its condition came true, or a negative number when the limit passes
// first, so its results are both compared with 0 and subtracted from each other.
constexpr double kFrame = 1.0 / 60;

// Short names for the scene objects the tests read, and the one walk they repeat: dying and waking
// up the next day.
class DayCycle : public GameFlowTest {
protected:
    Animation* bedAnim() { return at("GameFlow/BedRig/BedAnim")->get<Animation>(); }
    bool captionShown(const char* name) { return active(std::string("GameFlow/Overlay/Captions/") + name); }
    float blackAlpha() { return at("GameFlow/Overlay/BlackScreen")->get<Image>()->color.w; }
    // The two flags together mark free play: the bed rig has gone and the pause manager is on.
    // While the player lies in bed on day 1 it is the other way round.
    bool freeToPlay() { return !active("GameFlow/BedRig") && active("GameFlow/PauseManager"); }
    // From day 1 in free play: a death, then the next day up to its free play.
    void dieAndWakeUp() {
        // The wait for the bed comes first, so that the wait for free play cannot be met by the
        // day just ending. The bed returns about 7 s after the death (5 to the new day, 2 to the
        // reset) and free play 15.5 s later (3 to the caption, 12.5 more), inside the limits of 10
        // and 20 s.
        status()->NormalDeath();
        ASSERT_GT(runUntil([&] { return active("GameFlow/BedRig"); }, 10), 0);
        ASSERT_GT(runUntil([&] { return freeToPlay(); }, 20), 0);
    }
};

TEST_F(DayCycle, FirstDayRunsOnItsTimes) {
    start();
    EXPECT_EQ(days()->CurrentDay, 0);
    EXPECT_TRUE(active("GameFlow/BedRig"));
    EXPECT_FALSE(active("GameFlow/PauseManager"));
    EXPECT_EQ(blackAlpha(), 1);

    const double day1 = runUntil([&] { return days()->CurrentDay == 1; });
    // A timed step can only be seen on a frame, so each time may be off by one and a half frames,
    // 25 ms. The steps of day 1 come at 2, 5, 7 and 17.5 s.
    EXPECT_NEAR(day1, 2, 1.5 * kFrame);
    EXPECT_FALSE(world->app.cursorVisible);

    const double caption = runUntil([&] { return captionShown("Text_Day1"); });
    EXPECT_NEAR(caption, 5, 1.5 * kFrame);
    EXPECT_TRUE(days()->BeganDay);
    EXPECT_EQ(at("GameFlow/Days")->get<AudioSource>()->oneShots().size(), 1u) << "the caption sound";
    runFor(0.25);
    // 0.25 s at 2 a second is 0.5; the tolerance of 0.05 is again 25 ms of fading.
    EXPECT_NEAR(days()->ValueFade, 0.5, 0.05) << "the caption fades in at 2 a second";
    EXPECT_EQ(at("GameFlow/Overlay/Captions/Text_Day1")->get<Graphic>()->color, vec4(1, 1, 1, days()->ValueFade));

    const double wake = runUntil([&] { return !days()->BeganDay; });
    EXPECT_NEAR(wake, 7, 1.5 * kFrame);
    EXPECT_TRUE(bedAnim()->isPlaying("PlayerInBed"));
    EXPECT_TRUE(active("GameFlow/BedNoise"));
    // activeSelf, because the parent MusicG is off: the music object is switched on by itself, yet
    // not active in the hierarchy.
    EXPECT_TRUE(at("GameFlow/MusicManager/MusicG/HouseMusic")->activeSelf()) << "the in-game music starts with the wake-up";
    EXPECT_FALSE(active("GameFlow/MusicManager/MusicG")) << "a fresh store has the music off";
    // Half of the 2.5 s gives half the alpha; the 1.5 s after that reach 2.75 s, past the end, so
    // the alpha must then be exactly 0.
    runFor(1.25);
    EXPECT_NEAR(blackAlpha(), 0.5, 0.02) << "the black screen clears over 2.5 s";
    runFor(1.5);
    EXPECT_EQ(blackAlpha(), 0);

    const double free = runUntil([&] { return freeToPlay(); });
    EXPECT_NEAR(free, 17.5, 1.5 * kFrame);
    EXPECT_FALSE(captionShown("Text_Day1"));
    EXPECT_FALSE(active("GameFlow/BedNoise"));
    EXPECT_TRUE(active("GameFlow/MusicManager/Ambience/Outside"));
    EXPECT_EQ(days()->ValueFade, 0);
    EXPECT_EQ(days()->CurrentDay, 1);
}

TEST_F(DayCycle, EachDeathStartsTheNextDayFromBed) {
    start();
    ASSERT_GT(runUntil([&] { return freeToPlay(); }), 0);

    status()->NormalDeath();
    const double died = world->time.time;
    const double next = runUntil([&] { return days()->CurrentDay == 2; });
    EXPECT_NEAR(next - died, 5, 1.5 * kFrame) << "3.5 s, the 1 s fade inside 1.5 s more";
    EXPECT_EQ(blackAlpha(), 1);

    // Two seconds later the house is reset and the player is back in bed.
    const double reset = runUntil([&] { return active("GameFlow/BedRig"); });
    EXPECT_NEAR(reset - next, 2, 1.5 * kFrame);
    EXPECT_TRUE(music()->InHouse);
    const double caption = runUntil([&] { return captionShown("Text_Day2"); });
    EXPECT_NEAR(caption - reset, 3, 1.5 * kFrame);
    runUntil([&] { return !days()->BeganDay; });
    EXPECT_TRUE(bedAnim()->isPlaying("PlayerInBed2"));
    const double free = runUntil([&] { return freeToPlay(); });
    // The same 12.5 s from caption to free play as on day 1, 17.5 less 5.
    EXPECT_NEAR(free - caption, 12.5, 1.5 * kFrame);
    EXPECT_TRUE(active("GameFlow/Messages")) << "the message texts are back from day 2 on";
}

TEST_F(DayCycle, EveryDayHasItsCaptionAndWakeUp) {
    // The caption depends on the extra day as well as on the day: day 5 shows Text_Day5Final
    // without it and Text_Day5 with it. The clip follows the day alone.
    struct Day {
        float day;
        bool extra;
        const char* caption;
        const char* clip;
    };
    const Day table[] = {
        {2, false, "Text_Day2", "PlayerInBed2"},     {3, false, "Text_Day3", "PlayerInBed2"},
        {4, false, "Text_Day4", "PlayerInBed3"},     {5, false, "Text_Day5Final", "PlayerInBed3"},
        {5, true, "Text_Day5", "PlayerInBed3"},      {6, true, "Text_Day6", "PlayerInBed"},
    };
    for (const Day& d : table) {
        SCOPED_TRACE(std::string(d.caption) + (d.extra ? " with the extra day" : ""));
        start();
        ASSERT_GT(runUntil([&] { return freeToPlay(); }), 0);
        // One less than the wanted day, because the death adds one: for the row of day 2 the
        // player dies on day 1.
        days()->CurrentDay = d.day - 1;
        days()->ExtraDay = d.extra;
        status()->KnockDeath();
        ASSERT_GT(runUntil([&] { return captionShown(d.caption); }), 0);
        // Exactly one caption may be up, so all the others are checked, including the second
        // variant of day 5.
        for (const char* other : {"Text_Day1", "Text_Day2", "Text_Day3", "Text_Day4", "Text_Day5", "Text_Day5Final",
                                  "Text_Day6"})
            if (std::string(other) != d.caption) {
                EXPECT_FALSE(captionShown(other)) << other;
            }
        runUntil([&] { return !days()->BeganDay; });
        EXPECT_TRUE(bedAnim()->isPlaying(d.clip));
        ASSERT_GT(runUntil([&] { return freeToPlay(); }), 0);
        EXPECT_FALSE(captionShown(d.caption));
        EXPECT_EQ(days()->CurrentDay, d.day);
    }
}

TEST_F(DayCycle, ADeathOnTheLastDayEndsTheGame) {
    // The last day is 5, or 6 with the extra day. So {5, false} and {6, true} end the game, while
    // {5, true} goes on to day 6.
    struct Case {
        float day;
        bool extra;
        bool gameOver;
    } table[] = {{5, false, true}, {5, true, false}, {6, true, true}, {4, false, false}};
    for (const Case& c : table) {
        SCOPED_TRACE("day " + std::to_string(int(c.day)) + (c.extra ? " with the extra day" : ""));
        start();
        ASSERT_GT(runUntil([&] { return freeToPlay(); }), 0);
        // Here the day is the one the player dies on, so it is not lowered by one.
        days()->CurrentDay = c.day;
        days()->ExtraDay = c.extra;
        status()->NormalDeath();
        // The game over has no scenes of its own yet: a lost game goes to the menu.
        const double menu = runUntil([&] { return scene().name() == "Menu"; }, 12);
        if (c.gameOver) {
            EXPECT_GT(menu, 0);
        } else {
            // The menu never came within 12 s, which is long enough for the next day to begin, 5 s
            // after the death.
            EXPECT_LT(menu, 0);
            EXPECT_EQ(days()->CurrentDay, c.day + 1);
        }
    }
}

TEST_F(DayCycle, TheExtraDayEarnedOnDayFiveKeepsTheFinalCaption) {
    start();
    ASSERT_GT(runUntil([&] { return freeToPlay(); }), 0);
    // The death on day 4 brings day 5, whose caption is picked while ExtraDay is still false.
    days()->CurrentDay = 4;
    status()->NormalDeath();
    ASSERT_GT(runUntil([&] { return captionShown("Text_Day5Final"); }), 0);
    // Set while the caption is up: the text must not change to Text_Day5, but the death that
    // follows must already count the extra day.
    days()->ExtraDay = true;
    EXPECT_TRUE(captionShown("Text_Day5Final"));
    ASSERT_GT(runUntil([&] { return freeToPlay(); }), 0);
    status()->NormalDeath();
    EXPECT_GT(runUntil([&] { return days()->CurrentDay == 6; }), 0) << "day 5 is no longer the last";
    EXPECT_EQ(scene().name(), "Scene");
}

TEST_F(DayCycle, TheBloodOfDayFourStays) {
    start();
    ASSERT_GT(runUntil([&] { return freeToPlay(); }), 0);
    // The first death leads to day 3, still without blood; the loop below then dies into days 4
    // and 5 and expects it on both.
    days()->CurrentDay = 2;
    EXPECT_FALSE(active("GameFlow/Decoration/Day4Blood"));
    dieAndWakeUp();
    EXPECT_EQ(days()->CurrentDay, 3);
    EXPECT_FALSE(active("GameFlow/Decoration/Day4Blood"));
    EXPECT_FALSE(active("GameFlow/Decoration/BedBlood"));
    for (float day : {4.0f, 5.0f}) {
        dieAndWakeUp();
        EXPECT_EQ(days()->CurrentDay, day);
        EXPECT_TRUE(active("GameFlow/Decoration/Day4Blood"));
        EXPECT_TRUE(active("GameFlow/Decoration/BedBlood"));
    }
}

// Waking up on day 2 the player thinks aloud, once, for a restarted message's time.
TEST_F(DayCycle, OnlyTheSecondDayStartsWithTheThoughtOfLeaving) {
    const std::string hint = "Player/PlayerControls/T_NeedShit";
    start();
    ASSERT_GT(runUntil([&] { return freeToPlay(); }), 0);
    EXPECT_FALSE(active(hint)) << "day 1";

    dieAndWakeUp();
    ASSERT_EQ(days()->CurrentDay, 2);
    // dieAndWakeUp() stops on the frame free play begins, so the thought has to be up by that very
    // frame.
    ASSERT_TRUE(active(hint));
    EXPECT_EQ(at(hint)->get<Text>()->text, "I need to leave this house");
    const double shownAt = world->time.time;
    const double hidden = runUntil([&] { return !active(hint); }, 5);
    // 4 / 1.7 is about 2.35 s, counted from the start of free play.
    EXPECT_NEAR(hidden - shownAt, 4 / 1.7, 2 * kFrame) << "the display time restarted";

    dieAndWakeUp();
    ASSERT_EQ(days()->CurrentDay, 3);
    EXPECT_FALSE(active(hint)) << "day 3";
}

TEST_F(DayCycle, DayOneWritesOrvellaOnWhenSheIsInTheGame) {
    // Difficulties 3 and 4 turn the setting on even from 0; 0 and 1 leave it as it was written.
    struct Case {
        int diff, orvella, expected;
    } table[] = {{3, 0, 1}, {4, 0, 1}, {1, 0, 0}, {1, 1, 1}, {0, 0, 0}};
    for (const Case& c : table) {
        SCOPED_TRACE("Diff " + std::to_string(c.diff) + ", Orvella " + std::to_string(c.orvella));
        start(kGameScene, [&](SettingsStore& s) {
            s.writeInt(keys::Diff, c.diff);
            s.writeInt(keys::Orvella, c.orvella);
        });
        // Half a second short of free play at 17.5 s, to show that the setting is still untouched.
        runFor(17);
        EXPECT_EQ(world->settings().readInt(keys::Orvella), c.orvella) << "not before the player is free";
        ASSERT_GT(runUntil([&] { return freeToPlay(); }), 0);
        EXPECT_EQ(world->settings().readInt(keys::Orvella), c.expected);
    }
}

TEST_F(DayCycle, AStartingDayOutsideTheCycleRunsNoDay) {
    start();
    // Must be set within the first 2 s, before the wait that would begin day 1 runs out.
    days()->CurrentDay = 9;  // as a scene could set it before the first wait ends
    // Longer than the 17.5 s an ordinary first day needs to reach free play, so a bed rig still
    // active means that no day has run.
    runFor(20);
    EXPECT_TRUE(active("GameFlow/BedRig"));
    EXPECT_FALSE(active("GameFlow/PauseManager"));
    EXPECT_EQ(days()->CurrentDay, 9);
}

}  // namespace
}  // namespace orv::test
