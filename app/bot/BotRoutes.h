#pragma once
// The routes the bot knows, each a list of goals in a file of its own
// (RouteDoor.cpp, RouteCar.cpp, ...).
#include <functional>
#include <string>
#include <vector>

#include "app/bot/BotGoal.h"
#include "interaction/HandlePuzzles.h"

namespace orv {
class SettingsStore;
namespace bot {

class BotPlanner;

// A goal's test of one flag of the puzzle state.
std::function<bool()> puzzleFlag(BotPlanner& planner, bool HandlePuzzles::*flag);
// Whether the escape has begun: the last goal of the routes that end in a
// place of their own (the pipe, the robot).
std::function<bool()> escapeBegun(BotPlanner& planner);

std::vector<BotGoal> routeDoor(BotPlanner& planner);
std::vector<BotGoal> routeCar(BotPlanner& planner);
std::vector<BotGoal> routePipe(BotPlanner& planner);
std::vector<BotGoal> routeRobot(BotPlanner& planner);

// The route to play for `--bot ROUTE`: the route itself where the settings
// allow it, else (and for "any") the main door; "" for a name the bot does not know.
std::string chooseRoute(const std::string& asked, const SettingsStore& settings);
// The goals of a chosen route.
std::vector<BotGoal> goalsOf(const std::string& route, BotPlanner& planner);

}  // namespace bot
}  // namespace orv
