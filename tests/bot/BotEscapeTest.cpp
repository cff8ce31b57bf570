// The bot plays the shipped house from the wake-up through the runner's own
// command line, as the soak does, and escapes: each failure names the step
// where it got stuck (the item it could not fetch, the target it could not
// reach or use).
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "support/RunGame.h"

namespace orv::test {
namespace {

struct BotGame {
    int exitCode = -1;
    nlohmann::json line;  // the bot's report
    std::string out;      // everything the run printed
};

BotGame playBot(const std::string& args) {
    GameRun run = runGame("--headless " + args);
    BotGame game{run.exitCode, nullptr, run.out};
    // The report is the last line of standard output that is a JSON object with a route.
    size_t at = run.out.rfind("{\"route\"");
    if (at != std::string::npos) {
        size_t end = run.out.find('\n', at);
        game.line = nlohmann::json::parse(run.out.substr(at, end == std::string::npos ? end : end - at), nullptr, false);
    }
    return game;
}

// The present house, no enemy, Easy: the settings the routes are first proved on.
std::string easyHouse(int preset) {
    return "--set CURVERSION=2 --set Orvella=0 --set Grandpa=0 --set Diff=0 --set PresetChoosin=" +
           std::to_string(preset + 1);
}

void expectEscaped(const BotGame& game, const std::string& route) {
    ASSERT_TRUE(game.line.is_object()) << "no report line:\n" << game.out;
    EXPECT_EQ(game.exitCode, 0);
    EXPECT_EQ(game.line["route"], route);
    EXPECT_EQ(game.line["outcome"], "escaped") << "stuck at: " << game.line["last_step"] << "\n" << game.out;
}

TEST(BotEscape, TheMainDoorOnEasy) {
    // Every preset: the items lie elsewhere each time, in the yard and the old
    // house (through the kitchen window), the cellar, the garage, upstairs.
    const std::vector<std::string> easyLocks = {"planka", "HangLock", "Kabel", "Kabel2", "ExitDoorCollEscape"};
    for (int preset = 1; preset <= 5; ++preset) {
        SCOPED_TRACE("preset " + std::to_string(preset));
        BotGame game = playBot("--bot door --seconds 900 --seed 3 " + easyHouse(preset));
        expectEscaped(game, "door");
        if (!game.line.is_object()) continue;
        EXPECT_EQ(game.line["targets"].get<std::vector<std::string>>(), easyLocks) << "Easy's locks, top down";
        EXPECT_EQ(game.line["day"], 1);
        EXPECT_EQ(game.line["deaths"], 0);
        EXPECT_GT(game.line["game_time"].get<double>(), 20) << "the wake-up alone takes longer";
    }
}

// The first layout has no jump through the kitchen window: the backyard and
// the old house lie beyond the garage door. Both routes open it first (the
// car's needs it anyway) and the bot goes out through it; the padlock key
// that opens it never lies out there.
TEST(BotEscape, EveryPresetOfTheFirstLayout) {
    const struct {
        int preset;
        const char* why;
    } cases[] = {
        {1, "its padlock key lay in the old house, beyond the garage it opens"},
        {2, "its padlock key lay in the old house; its pliers lie in the backyard"},
        {3, "its pliers, its chain cutter and its master key lie in the backyard and the old house"},
        {4, "nothing the door needs lies out there"},
        {5, "its padlock key lay in the old house"},
    };
    const struct {
        const char* route;
        const char* last;
    } routes[] = {{"door", "ExitDoorCollEscape"}, {"car", "FuelTankCollider"}};
    for (const auto& r : routes)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(r.route) + ", preset " + std::to_string(c.preset) + ": " + c.why);
            BotGame game = playBot(std::string("--bot ") + r.route +
                                   " --seconds 900 --seed 3 --set CURVERSION=0 --set Orvella=0 --set Grandpa=0 "
                                   "--set Diff=0 --set PresetChoosin=" + std::to_string(c.preset + 1));
            expectEscaped(game, r.route);
            if (!game.line.is_object()) continue;
            const auto targets = game.line["targets"].get<std::vector<std::string>>();
            if (targets.size() < 3) continue;  // the outcome above said why
            EXPECT_EQ(targets[0], "HangLockGarage");
            EXPECT_EQ(targets[1], "GarageportOpen");
            EXPECT_EQ(targets.back(), r.last);
        }
}

// The car: the garage opened, the bonnet up, the engine whole, the tank
// filled with the fuel button held, then in, started, and through the wall.
TEST(BotEscape, TheCarOnEasy) {
    const std::vector<std::string> carParts = {"HangLockGarage",     "GarageportOpen",   "CarBatteryCollider",
                                               "EnginePartCollider", "SparkplugCable",   "EngineScrewPoint",
                                               "FuelTankCollider"};
    for (int preset = 1; preset <= 5; ++preset) {
        SCOPED_TRACE("preset " + std::to_string(preset));
        BotGame game = playBot("--bot car --seconds 900 --seed 3 " + easyHouse(preset));
        expectEscaped(game, "car");
        if (!game.line.is_object()) continue;
        EXPECT_EQ(game.line["targets"].get<std::vector<std::string>>(), carParts);
        EXPECT_EQ(game.line["deaths"], 0);
    }
}

// Orvella hunts at Normal: the bot keeps out of her way, runs when she
// chases it, and after a catch goes on from the bed a day later; Normal adds
// the digital padlock.
TEST(BotEscape, TheMainDoorWithOrvellaOnNormal) {
    BotGame game = playBot("--bot door --seconds 1800 --seed 1 --set CURVERSION=2 --set Orvella=1 --set Grandpa=0 "
                           "--set Diff=1 --set PresetChoosin=2");
    expectEscaped(game, "door");
    if (!game.line.is_object()) return;
    const auto targets = game.line["targets"].get<std::vector<std::string>>();
    EXPECT_NE(std::find(targets.begin(), targets.end(), "DigitalPadlock"), targets.end()) << "Normal's code lock";
    EXPECT_EQ(game.line["day"].get<int>(), 1 + game.line["deaths"].get<int>()) << "each catch costs a day";
}

// A soak's game (Grandpa with his cane, Diff 2): an enemy on the storey
// below the bot's way was kept away from as if on its floor, which held the
// route up until the catches ended the game; the bot now goes on while the
// enemies are a floor off. Preset 3 (Preset 2): with the old rule the bot
// never reached its first lock there.
TEST(BotEscape, TheMainDoorPastEnemiesOnAnotherFloor) {
    BotGame game = playBot("--bot any --seconds 900 --seed 392068122 --set Diff=2 --set CURVERSION=2 --set Orvella=0 "
                           "--set Grandpa=1 --set PresetChoosin=0 --set Preset=2 --set Extras=1 --set EL=0 "
                           "--set MoreTraps=0 --set PoisonTrap=1 --set RoboDesigns=0 --set Textures=0 --set Dark=1 "
                           "--set Arachno=0 --set FlashL=1 --set Holiday=0");
    expectEscaped(game, "door");
}

// Soak games that ended at an act on a target, each now played out to its
// escape, with a goal at or past the act among the goals done (the switch of
// the main door's bar is not reported: its goal goes with the bar it frees).
TEST(BotEscape, SoakGamesThatEndedAtAUse) {
    const struct {
        const char* args;
        const char* route;
        const char* target;
        const char* why;
    } games[] = {
        {"--bot any --set Diff=0 --set CURVERSION=1 --set Orvella=0 --set Grandpa=0 --set PresetChoosin=6 "
         "--set Preset=3 --set Extras=1 --set EL=1 --set MoreTraps=0 --set PoisonTrap=1 --set RoboDesigns=1 "
         "--set Textures=0 --set Dark=1 --set Arachno=0 --set FlashL=0 --set Holiday=0 --seed 1293106348",
         "door", "ExitDoorCollEscape", "the switch box's panel still covered the lever a moment after its last screw"},
        {"--bot robot --set Diff=0 --set CURVERSION=0 --set Orvella=0 --set Grandpa=0 --set PresetChoosin=1 "
         "--set Preset=1 --set Extras=0 --set EL=1 --set MoreTraps=0 --set PoisonTrap=1 --set RoboDesigns=1 "
         "--set Textures=1 --set Dark=1 --set Arachno=0 --set FlashL=1 --set Holiday=0 --seed 259613713",
         "door", "ExitDoorCollEscape", "the first layout bars the robot's room: its data slot was out of reach"},
        {"--bot robot --set Diff=1 --set CURVERSION=1 --set Orvella=0 --set Grandpa=0 --set PresetChoosin=4 "
         "--set Preset=2 --set Extras=1 --set EL=1 --set MoreTraps=1 --set PoisonTrap=1 --set RoboDesigns=1 "
         "--set Textures=1 --set Dark=0 --set Arachno=1 --set FlashL=1 --set Holiday=0 --seed 1357138782",
         "robot", "ElectricCoilDoor", "the bear traps dropped round the player held it by the leg till the time ran out"},
        {"--bot car --set Diff=2 --set CURVERSION=1 --set Orvella=0 --set Grandpa=1 --set PresetChoosin=3 "
         "--set Preset=0 --set Extras=0 --set EL=1 --set MoreTraps=0 --set PoisonTrap=1 --set RoboDesigns=1 "
         "--set Textures=0 --set Dark=1 --set Arachno=1 --set FlashL=1 --set Holiday=0 --seed 638570507",
         "car", "FuelTankCollider", "after a catch, the bonnet its own press lifted counted as gone from the house"},
    };
    for (const auto& g : games) {
        SCOPED_TRACE(std::string(g.route) + ": " + g.why);
        BotGame game = playBot(std::string(g.args) + " --seconds 1800");
        expectEscaped(game, g.route);
        if (!game.line.is_object()) continue;
        const auto targets = game.line["targets"].get<std::vector<std::string>>();
        EXPECT_NE(std::find(targets.begin(), targets.end(), g.target), targets.end()) << game.line["targets"];
    }
}

// The cellar pipe: down the hatch with the spider key, out of the mom
// spider's way into a niche while she is near, the wheel crank on the gate,
// the iron doors' stick, chains and padlock, the doors, and out through the
// pipe. Preset 1 has the wheel crank in the yard (the window, and the yard's
// flight into the caves) and the chain cutter in the garage; preset 4 the
// wooden stick in the old house, whence the way into the caves is the yard's
// flight from its open end.
TEST(BotEscape, ThePipeOnEasy) {
    const std::vector<std::string> steps = {"LuckaVRclosed",       "WheelCrankCollider", "ironDoorLock",
                                            "ChainCutCollider",    "PadlockSpiderCellar", "1_IronDoor_L",
                                            "SpiderCellarEscape"};
    for (int preset : {1, 4}) {
        SCOPED_TRACE("preset " + std::to_string(preset));
        BotGame game = playBot("--bot pipe --seconds 900 --seed 3 " + easyHouse(preset));
        expectEscaped(game, "pipe");
        if (!game.line.is_object()) continue;
        EXPECT_EQ(game.line["targets"].get<std::vector<std::string>>(), steps);
        // Whether the mom spider reaches it before a niche turns on a hair of
        // the bodies' motion; a catch must cost a day and the game go on.
        EXPECT_EQ(game.line["day"].get<int>(), 1 + game.line["deaths"].get<int>()) << "each catch costs a day";
    }
}

// The robot: a dart from the crossbow in the steel door's plate, the cabinet
// key, the attic door forced (no enemy in the game) and the special key, the
// data container, the baton charged twice on the coil for the four bulbs,
// the sparks, and in. Preset 5 keeps its items in the house.
TEST(BotEscape, TheRobotOnEasy) {
    BotGame game = playBot("--bot robot --seconds 600 --seed 3 " + easyHouse(5));
    expectEscaped(game, "robot");
    if (!game.line.is_object()) return;
    const std::vector<std::string> steps = {"SkjutplattaCollider", "ElectricCoilDoor",  "SpecialKeyLock",
                                            "CollPlaceData",       "RechargingBulb",    "ButtonRoboSparking",
                                            "CollEnterBody"};
    EXPECT_EQ(game.line["targets"].get<std::vector<std::string>>(), steps);
    EXPECT_EQ(game.line["deaths"], 0);
}

// "any" plays a route the settings allow: every setting leaves the main door.
TEST(BotEscape, AnyRouteTakesTheMainDoor) {
    BotGame game = playBot("--bot any --seconds 900 " + easyHouse(1));
    expectEscaped(game, "door");
}

// The lines of standard output (the trace and the report): the log on standard
// error tells wall-clock times.
std::string jsonLines(const std::string& out) {
    std::string kept;
    size_t at = 0;
    while (at < out.size()) {
        size_t end = out.find('\n', at);
        if (end == std::string::npos) end = out.size();
        if (out[at] == '{') kept += out.substr(at, end - at) + "\n";
        at = end + 1;
    }
    return kept;
}

// The bot decides on game time and the scene alone: the same seed, settings
// and route play the same game, frame for frame.
TEST(BotEscape, TheSameSeedPlaysTheSameGame) {
    const std::string args = "--bot door --seconds 900 --seed 11 --trace Player.position,Days.CurrentDay "
                             "--trace-every 0.5 " + easyHouse(1);
    GameRun first = runGame("--headless " + args), second = runGame("--headless " + args);
    ASSERT_EQ(first.exitCode, 0) << first.out;
    EXPECT_NE(first.out.find("\"outcome\":\"escaped\""), std::string::npos) << first.out;
    const std::string trace = jsonLines(first.out);
    EXPECT_GT(std::count(trace.begin(), trace.end(), '\n'), 100) << "a trace line every half second";
    EXPECT_EQ(trace, jsonLines(second.out)) << "two runs of one seed parted";
}

TEST(BotEscape, TheCommandLineRefusesAnUnknownRoute) {
    GameRun run = runGame("--headless --bot window");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.out.find("--bot: 'window' is not door, car, pipe, robot or any"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace orv::test
