#include "app/bot/BotRoutes.h"

namespace orv::bot {

std::string chooseRoute(const std::string& asked, const SettingsStore&) {
    // Every setting leaves the main door open to a player who finds its items.
    if (asked == "any") return "door";
    if (asked == "door" || asked == "car") return asked;
    return "";
}

std::vector<BotGoal> goalsOf(const std::string& route, BotPlanner& planner) {
    if (route == "door") return routeDoor(planner);
    if (route == "car") return routeCar(planner);
    return {};
}

}  // namespace orv::bot
