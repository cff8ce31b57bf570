// The game flow of the shipped game scene, driven as bots drive it: through
// the headless runner, with input scripts and traces.
#include <gtest/gtest.h>

#include "support/RunGame.h"
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The length of one frame in seconds. Tolerances below are multiples of it, so an event may land
// on a neighbouring frame without failing.
constexpr double kFrame = 1.0 / 60;

// Keeps only the output of the run. A run that fails outright therefore shows up as missing trace
// lines, which is why the tests first assert that there are some.
std::string runGame(const std::string& args) { return orv::test::runGame(args).out; }

// The trace lines of a run of the game scene with an input script.
std::vector<json> trace(double seconds, const std::string& script, const std::string& selectors,
                        const std::string& extra = "") {
    // The process id in the folder name keeps test processes running side by side from overwriting
    // each other's script. Within one process the file is simply rewritten for each run.
    fs::path dir = fs::temp_directory_path() / ("orvella-gamerunner-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // The stream is a temporary that closes at the end of this statement, so the script is fully
    // on disk before the runner opens it.
    std::ofstream(dir / "script.txt") << script;
    // The pieces are joined with spaces into one argument string, so a selector list must be comma
    // separated with no spaces in it.
    std::string out = runGame("--headless --scene Scene --seconds " + std::to_string(seconds) + " --input " +
                              (dir / "script.txt").string() + " --trace " + selectors + " " + extra);
    std::vector<json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("{\"t\"")) lines.push_back(json::parse(line));
    return lines;
}

// The game time of the first trace line where `holds`, or -1.
double firstTime(const std::vector<json>& lines, const std::function<bool(const json&)>& holds) {
    // Callers tell "never happened" by the negative result, as trace times are not below zero; in
    // a time comparison it fails by a wide margin.
    for (const json& l : lines)
        if (holds(l)) return l["t"].get<double>();
    return -1;
}

class GameRunner : public testing::Test {
protected:
    void SetUp() override {
        // A static initialised by a very short run, so the scene is probed once per process and
        // not again for each test.
        static const bool assembled = [] {
            auto lines = trace(0.05, "", "Days.CurrentDay");
            return !lines.empty() && !lines[0]["Days.CurrentDay"].is_null();
        }();
        if (!assembled) GTEST_SKIP() << "the shipped game scene has no day cycle yet";
    }
};

// The expected course is day 1 at 2 s, its caption at 5 s, the wake-up from 7 s and free play at
// 17.5 s. The run ends at 19 s to leave time to see the final state.
TEST_F(GameRunner, TheFirstDayRunsOnItsTimes) {
    auto lines = trace(19, "", "Days.CurrentDay,Days.BeganDay,Text_Day1.active,BedRig.active,PauseManager.active,Player.active");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0]["Days.CurrentDay"], 0);
    EXPECT_EQ(lines[0]["Player.active"], false);
    EXPECT_NEAR(firstTime(lines, [](const json& l) { return l["Days.CurrentDay"] == 1; }), 2, 1.5 * kFrame);
    EXPECT_NEAR(firstTime(lines, [](const json& l) { return l["Text_Day1.active"] == true; }), 5, 1.5 * kFrame);
    const double caption = firstTime(lines, [](const json& l) { return l["Days.BeganDay"] == true; });
    EXPECT_NEAR(caption, 5, 1.5 * kFrame);
    // BeganDay is also false before the caption, so without the time condition the search would
    // stop at the start of the run.
    const double wake = firstTime(lines, [&](const json& l) { return l["t"] > caption && l["Days.BeganDay"] == false; });
    EXPECT_NEAR(wake, 7, 1.5 * kFrame);
    const double free = firstTime(lines, [](const json& l) { return l["Player.active"] == true; });
    EXPECT_NEAR(free, 17.5, 1.5 * kFrame);
    const json& last = lines.back();
    EXPECT_EQ(last["BedRig.active"], false);
    EXPECT_EQ(last["PauseManager.active"], true);
    EXPECT_EQ(last["Text_Day1.active"], false);
}

// A death at 18 s brings day 2 five seconds later, at 23 s. The player is free 15.5 s after that,
// at 40.5 s, just as on day 1 (2 + 15.5 = 17.5). The second death at 41 s gives day 3 at 46 s.
TEST_F(GameRunner, DeathsAdvanceTheDaysFromBed) {
    auto lines = trace(48,
                       "18 call PlayerManage/PlayerStatus.NormalDeath\n"
                       "41 call PlayerManage/PlayerStatus.KnockDeath\n",
                       "Days.CurrentDay,BedRig.active,Player.active,Player.position,PositionPlayerBack.position");
    ASSERT_FALSE(lines.empty());
    EXPECT_NEAR(firstTime(lines, [](const json& l) { return l["Days.CurrentDay"] == 2; }), 23, 1.5 * kFrame);
    EXPECT_NEAR(firstTime(lines, [](const json& l) { return l["t"] > 18 && l["BedRig.active"] == true; }), 25,
                1.5 * kFrame)
        << "the new day's reset shows the bed rig";
    // The player was already active on day 1, so the search has to begin after the new day's
    // reset.
    const double free = firstTime(lines, [](const json& l) { return l["t"] > 25 && l["Player.active"] == true; });
    EXPECT_NEAR(free, 40.5, 1.5 * kFrame);
    for (const json& l : lines)
        if (l["t"].get<double>() >= free) {
            // Only the first line of free play is compared, and exactly, because the player may
            // move away from the spot afterwards.
            EXPECT_EQ(l["Player.position"], l["PositionPlayerBack.position"]) << "the player wakes up by the bed";
            break;
        }
    EXPECT_NEAR(firstTime(lines, [](const json& l) { return l["Days.CurrentDay"] == 3; }), 46, 1.5 * kFrame);
}

TEST_F(GameRunner, ADeathOnTheLastDayGoesToTheMenu) {
    // Day 5 ends the game unless ExtraDay is set, which allows a day 6; a death on day 6 ends it
    // even with ExtraDay set.
    struct Case {
        const char* script;
        bool gameOver;
    } table[] = {
        {"18 set Days.CurrentDay 5\n18.5 call PlayerManage/PlayerStatus.NormalDeath\n", true},
        {"18 set Days.CurrentDay 5\n18 set Days.ExtraDay true\n18.5 call PlayerManage/PlayerStatus.NormalDeath\n",
         false},
        {"18 set Days.CurrentDay 6\n18 set Days.ExtraDay true\n18.5 call PlayerManage/PlayerStatus.MomDeath\n", true},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.script);
        auto lines = trace(30, c.script, "Days.CurrentDay");
        ASSERT_FALSE(lines.empty());
        const double menu = firstTime(lines, [](const json& l) { return l["scene"] == "Menu"; });
        if (c.gameOver) {
            EXPECT_GT(menu, 0);
        } else {
            // The death at 18.5 s starts day 6 at about 23.5 s, well inside the 30 s run, so a
            // missing menu is not just a run cut short.
            EXPECT_LT(menu, 0);
            EXPECT_EQ(lines.back()["Days.CurrentDay"], 6);
        }
    }
}

TEST_F(GameRunner, BackPausesAndResumesEverything) {
    // Paused from 3 s to 6 s of the run: the caption comes 3 s of the run later.
    auto lines = trace(10,
                       "3 key down Escape\n3.1 key up Escape\n6 key down Escape\n6.1 key up Escape\n",
                       "Days.BeganDay,PauseMenu.active");
    ASSERT_FALSE(lines.empty());
    // The pause menu belongs to free play: during the wake-up back does nothing.
    EXPECT_NEAR(firstTime(lines, [](const json& l) { return l["Days.BeganDay"] == true; }), 5, 1.5 * kFrame);

    lines = trace(30,
                  "18 key down Escape\n18.1 key up Escape\n21 key down Escape\n21.1 key up Escape\n"
                  "22 call PlayerManage/PlayerStatus.NormalDeath\n",
                  "Days.CurrentDay,PauseMenu.active");
    ASSERT_FALSE(lines.empty());
    double pausedAt = -1, resumedAt = -1;
    for (size_t i = 1; i < lines.size(); ++i) {
        // Takes the first line with the menu open and then the first later line with it closed.
        // The second search waits for the first, as the menu is closed at the beginning too.
        if (pausedAt < 0 && lines[i]["PauseMenu.active"] == true) pausedAt = lines[i]["t"];
        if (pausedAt > 0 && resumedAt < 0 && lines[i]["PauseMenu.active"] == false) resumedAt = lines[i]["t"];
    }
    EXPECT_NEAR(pausedAt, 18, 2 * kFrame);
    // Three seconds of the run pass between the two key presses, but the trace carries game time,
    // so both events must have nearly the same stamp.
    EXPECT_NEAR(resumedAt, pausedAt, 2 * kFrame) << "game time stood still while paused";
    // The death at 22 s of the run is 19 s of game time; the next day 5 s later.
    EXPECT_NEAR(firstTime(lines, [](const json& l) { return l["Days.CurrentDay"] == 2; }), 24, 3 * kFrame);
}

// The button is pressed at 41 s because the player is free again from 40.5 s, after the day 2 that
// the death at 18 s brought.
TEST_F(GameRunner, RestartFromThePauseMenuStartsAtDayOne) {
    auto lines = trace(45,
                       "18 call PlayerManage/PlayerStatus.NormalDeath\n"
                       "41 press PauseButton\n41.5 press RestartButton\n",
                       "Days.CurrentDay,PauseMenu.active");
    ASSERT_FALSE(lines.empty());
    double restart = -1;
    // Looks for a direct drop from day 2 to day 0 between neighbouring lines, which ordinary play,
    // where the day goes up, does not produce.
    for (size_t i = 1; i < lines.size(); ++i)
        if (lines[i - 1]["Days.CurrentDay"] == 2 && lines[i]["Days.CurrentDay"] == 0) restart = lines[i]["t"];
    ASSERT_GT(restart, 0) << "a new game from day 0";
    // The new game needs the same 2 s to reach day 1 as the first one did. If it never gets there,
    // the -1 makes the difference negative and the check fails.
    EXPECT_NEAR(firstTime(lines, [&](const json& l) { return l["t"] > restart && l["Days.CurrentDay"] == 1; }) - restart,
                2, 2 * kFrame);
    EXPECT_EQ(lines.back()["PauseMenu.active"], false);
}

// The death at 18.5 s leads to the next day at 23.5 s, and the reset follows at 25.5 s, half a
// second before the run ends.
TEST_F(GameRunner, TheNewDayPutsTheMusicBackInTheHouse) {
    auto lines = trace(26,
                       "18 set MusicManager/BGManager.InHouse false\n18 set MusicManager/BGManager.InCellar true\n"
                       "18.5 call PlayerManage/PlayerStatus.NormalDeath\n",
                       "MusicManager/BGManager.InHouse,MusicManager/BGManager.InCellar");
    ASSERT_FALSE(lines.empty());
    const double cellar = firstTime(lines, [](const json& l) { return l["MusicManager/BGManager.InCellar"] == true; });
    EXPECT_NEAR(cellar, 18, 2 * kFrame);
    // Both flags must be right on the same line, after the cellar was seen, since the music may
    // also have been in the house before the script moved it.
    const double house = firstTime(lines, [&](const json& l) {
        return l["t"] > cellar && l["MusicManager/BGManager.InHouse"] == true &&
               l["MusicManager/BGManager.InCellar"] == false;
    });
    EXPECT_NEAR(house, 25.5, 2 * kFrame) << "the reset 2 s into the next day";
}

}  // namespace
