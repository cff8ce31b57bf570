#include "app/bot/BotRoutes.h"

#include "app/bot/BotPlanner.h"
#include "engine/core/Scene.h"
#include "engine/settings/SettingsStore.h"
#include "escapes/Escapes.h"
#include "game/SettingsKeys.h"

namespace orv::bot {

std::function<bool()> puzzleFlag(BotPlanner& planner, bool HandlePuzzles::*flag) {
    return [&planner, flag] {
        HandlePuzzles* h = planner.puzzles();
        return h && h->*flag;
    };
}

std::function<bool()> escapeBegun(BotPlanner& planner) {
    return [&planner] {
        Escapes* e = planner.scene() ? planner.scene()->findComponent<Escapes>(true) : nullptr;
        return e && e->escaped();
    };
}

// Where the kitchen window is no way out (the first layout), the backyard
// and the old house lie beyond the garage door: it is opened first, with the
// padlock key that always lies this side of it, in case the route's items
// lie out there.
void openTheGarageWithoutTheWindow(BotPlanner& planner, std::vector<BotGoal>& goals) {
    auto noWindow = [&planner] { return !planner.windowJump() && planner.object("GarageportOpen"); };
    goals.push_back(useItemGoal("the garage's padlock", {"hanglockkey"}, "HangLockGarage",
                                puzzleFlag(planner, &HandlePuzzles::usedPadlockForPort)));
    goals.back().applies = noWindow;
    BotGoal port;
    port.name = "the garage door";
    port.applies = noWindow;
    port.done = puzzleFlag(planner, &HandlePuzzles::openedPort);
    port.acts = {useOn("GarageportOpen", "")};
    port.target = "GarageportOpen";
    goals.push_back(port);
}

std::string chooseRoute(const std::string& asked, const SettingsStore& settings) {
    // Every setting leaves the main door open to a player who finds its items.
    if (asked == "any") return "door";
    // The first layout bars the robot's room (VersionControl): its way out is the door.
    if (asked == "robot" && settings.readInt(keys::CURVERSION) == 0) return "door";
    if (asked == "door" || asked == "car" || asked == "pipe" || asked == "robot") return asked;
    return "";
}

std::vector<BotGoal> goalsOf(const std::string& route, BotPlanner& planner) {
    if (route == "door") return routeDoor(planner);
    if (route == "car") return routeCar(planner);
    if (route == "pipe") return routePipe(planner);
    if (route == "robot") return routeRobot(planner);
    return {};
}

}  // namespace orv::bot
