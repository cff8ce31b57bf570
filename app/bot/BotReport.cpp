/*
 * Turns a report's fields into one line of JSON text, in the order they are added here.
 */
#include "app/bot/BotReport.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace orv::bot {

std::string BotReport::jsonLine() const {
    nlohmann::ordered_json j;
    j["route"] = route;
    j["outcome"] = outcome;
    j["day"] = day;
    // Rounds to a tenth: 12.34 goes to 123.4, then 123, then 12.3.
    j["game_time"] = std::round(gameTime * 10) / 10;
    j["targets"] = targets;
    j["deaths"] = deaths;
    j["last_step"] = lastStep;
    j["seed"] = seed;
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace orv::bot
