#pragma once
// How a bot's game went: printed as one JSON line at the end of the run
// (the soak and the tests read it; keep the keys and their order).
#include <cstdint>
#include <string>
#include <vector>

namespace orv::bot {

struct BotReport {
    std::string route;
    std::string outcome;  // "escaped", "gameover", "stuck", "timeout"; empty while the game goes on
    int day = 0;
    double gameTime = 0;
    std::vector<std::string> targets;  // the use targets done, in order
    int deaths = 0;                    // catches and deaths
    std::string lastStep;              // the act under way at the end (for "stuck": the one that failed)
    uint64_t seed = 0;

    std::string jsonLine() const;
};

}  // namespace orv::bot
