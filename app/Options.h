#pragma once
// Command-line options of the game executable (tooling only: the game itself
// is configured by the settings store and the scenes).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orv {

struct Options {
    bool help = false;
    bool headless = false;
    bool checkScenes = false;
    std::string scene = "Menu";
    double seconds = 10;
    double dt = 1.0 / 60;
    std::optional<uint64_t> seed;
    std::filesystem::path settings;  // empty: the user's store (windowed) or memory only (headless)
    std::vector<std::pair<std::string, std::string>> set;
    bool dumpSettings = false;
    std::filesystem::path input;
    std::vector<std::string> trace;
    double traceEvery = 0;  // 0: every frame
    std::string bot;        // the route the bot plays ("" for no bot)
    bool secondsGiven = false;
};

// What the runner accepts: any longer run, or a finer frame time, is a typo or
// an overflow waiting to happen, never a run that ends.
constexpr double maxRunSeconds = 1e6;  // about 11 days of game time
constexpr double maxFrameTime = 1;
constexpr double maxFrames = 1e8;
// A bot's game without --seconds: longer than five days of the house.
constexpr double botSeconds = 3600;

// False with a message for a malformed command line.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
const char* usage();

}  // namespace orv
