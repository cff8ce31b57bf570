#pragma once
// The routes the bot knows, each a list of goals in a file of its own
// (RouteDoor.cpp, RouteCar.cpp, ...).
#include <string>
#include <vector>

#include "app/bot/BotGoal.h"

namespace orv {
class SettingsStore;
namespace bot {

class BotPlanner;

std::vector<BotGoal> routeDoor(BotPlanner& planner);
std::vector<BotGoal> routeCar(BotPlanner& planner);

// The route to play for `--bot ROUTE`: the route itself, or for "any" one
// the settings allow; "" for a name the bot does not know.
std::string chooseRoute(const std::string& asked, const SettingsStore& settings);
// The goals of a chosen route.
std::vector<BotGoal> goalsOf(const std::string& route, BotPlanner& planner);

}  // namespace bot
}  // namespace orv
