// The main door: every lock the day cycle put on it, then the master key
// (docs/puzzles.md). The locks come in the order the door is worked from the
// top: the boards first, as they hang across the others.
#include "app/bot/BotPlanner.h"
#include "app/bot/BotRoutes.h"
#include "interaction/HandlePuzzles.h"

namespace orv::bot {

namespace {

// Where the kitchen window is no way out (the first layout), the backyard
// and the old house lie beyond the garage door: it is opened first, with the
// padlock key that always lies this side of it, in case the door's items
// lie out there.
void openTheGarageWithoutTheWindow(BotPlanner& planner, std::vector<BotGoal>& goals) {
    auto noWindow = [&planner] { return !planner.windowJump() && planner.object("GarageportOpen"); };
    goals.push_back(useItemGoal("the garage's padlock", {"hanglockkey"}, "HangLockGarage", [&planner] {
        HandlePuzzles* h = planner.puzzles();
        return h && h->usedPadlockForPort;
    }));
    goals.back().applies = noWindow;
    BotGoal port;
    port.name = "the garage door";
    port.applies = noWindow;
    port.done = [&planner] {
        HandlePuzzles* h = planner.puzzles();
        return h && h->openedPort;
    };
    port.acts = {useOn("GarageportOpen", "")};
    port.target = "GarageportOpen";
    goals.push_back(port);
}

}  // namespace

std::vector<BotGoal> routeDoor(BotPlanner& planner) {
    auto flag = [&planner](bool HandlePuzzles::*f) { return puzzleFlag(planner, f); };
    auto counted = [&planner](float HandlePuzzles::*c, float n) {
        return [&planner, c, n] {
            HandlePuzzles* h = planner.puzzles();
            return h && h->*c >= n;
        };
    };
    auto standsOnDoor = [&planner](const char* lock) { return [&planner, lock] { return planner.object(lock) != nullptr; }; };
    const std::vector<std::string> cutters = {"avbitare", "chaincutter"};

    std::vector<BotGoal> goals;
    openTheGarageWithoutTheWindow(planner, goals);
    goals.push_back(useItemGoal("the boards", {"hammer"}, "planka", counted(&HandlePuzzles::PlankHit, 2)));
    goals.back().attempts = 4;  // two blows
    goals.push_back(useItemGoal("the padlock", {"hanglockkey"}, "HangLock", flag(&HandlePuzzles::UsedPadlockKey)));
    goals.push_back(useItemGoal("the red wire", cutters, "Kabel", flag(&HandlePuzzles::CutWire1)));
    goals.push_back(useItemGoal("the blue wire", cutters, "Kabel2", flag(&HandlePuzzles::CutWire2)));
    goals.push_back(useItemGoal("the digital padlock", {"dpadlockCode"}, "DigitalPadlock", flag(&HandlePuzzles::UsedCode)));
    goals.back().applies = standsOnDoor("DigitalPadlock");
    goals.push_back(
        useItemGoal("the battery lock", {"battery"}, "HardBatteryDoorLocker", flag(&HandlePuzzles::UsedBattery)));
    goals.back().applies = standsOnDoor("HardBatteryDoorLocker");
    goals.push_back(useItemGoal("the switch box's screws", {"screwdriver"}, "SkruvSpakBox",
                                counted(&HandlePuzzles::ScrewsSwitchEX, 4)));
    goals.back().applies = standsOnDoor("LockActive");
    goals.back().attempts = 8;
    BotGoal bar;
    bar.name = "the iron bar";
    bar.applies = standsOnDoor("LockActive");
    bar.done = flag(&HandlePuzzles::OpenedExLock);
    // The switch box's panel covers the lever till it has fallen off and gone (8 s after its last screw).
    bar.acts = {waitUntil([&planner] { return planner.object("Spak") && !planner.object("PanelSwitch"); }, 12,
                          "wait for the switch"),
                useOn("Spak", "")};
    bar.target = "Spak";
    goals.push_back(bar);
    goals.push_back(useItemGoal("the way out", {"exitkey"}, "ExitDoorCollEscape", flag(&HandlePuzzles::UsedMaster)));
    goals.back().attempts = 4;  // the door frees itself a moment after its last lock
    return goals;
}

}  // namespace orv::bot
