// The cellar pipe: down the hatch with the spider key, the wheel crank on
// the gate into the Nest, the iron doors' three locks (the stick, the chains,
// the rusty padlock), the doors themselves, then into the pipe's far end
// (docs/puzzles.md, "The ways out").
#include "app/bot/BotPlanner.h"
#include "app/bot/BotRoutes.h"
#include "interaction/HandlePuzzles.h"

namespace orv::bot {

std::vector<BotGoal> routePipe(BotPlanner& planner) {
    auto flag = [&planner](bool HandlePuzzles::*f) { return puzzleFlag(planner, f); };
    std::vector<BotGoal> goals;
    openTheGarageWithoutTheWindow(planner, goals);
    goals.push_back(useItemGoal("the hatch", {"spiderkey"}, "LuckaVRclosed", flag(&HandlePuzzles::SpiderCellarDone)));
    goals.push_back(
        useItemGoal("the gate", {"wheelcrank"}, "WheelCrankCollider", flag(&HandlePuzzles::WheelCrankPlaced)));
    goals.push_back(useItemGoal("the iron doors' stick", {"woodenstick"}, "ironDoorLock", flag(&HandlePuzzles::PlacedStick)));
    goals.push_back(
        useItemGoal("the iron doors' chains", {"chaincutter"}, "ChainCutCollider", flag(&HandlePuzzles::UsedChainCutter)));
    goals.push_back(useItemGoal("the iron doors' padlock", {"rustypadlockkey"}, "PadlockSpiderCellar",
                                flag(&HandlePuzzles::UsedRustyPadlock)));
    BotGoal doors;
    doors.name = "the iron doors";
    doors.done = flag(&HandlePuzzles::OpenedIronDoors);
    doors.acts = {useOn("1_IronDoor_L", "")};  // the button shows once the locks' clips are still
    doors.target = "1_IronDoor_L";
    goals.push_back(doors);
    BotGoal out;
    out.name = "the pipe";
    out.done = escapeBegun(planner);  // the escape ends the game
    out.acts = {reach("SpiderCellarEscape", "walk out through the pipe")};
    out.target = "SpiderCellarEscape";
    goals.push_back(out);
    return goals;
}

}  // namespace orv::bot
