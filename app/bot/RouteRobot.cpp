// The robot: the electric room's steel door opened by a dart in its target
// plate, the coil's cabinet opened by its key, the robot's room by the
// special key, the data container in its slot, the four bulbs charged by the
// baton (two charges from the coil each time), the sparks button, then into
// the robot (docs/puzzles.md, "The ways out").
#include "app/bot/BotPlanner.h"
#include "app/bot/BotRoutes.h"
#include "interaction/HandlePuzzles.h"
#include "interaction/PickRay.h"

namespace orv::bot {

std::vector<BotGoal> routeRobot(BotPlanner& planner) {
    auto flag = [&planner](bool HandlePuzzles::*f) { return puzzleFlag(planner, f); };
    auto holds = [&planner](const char* tag) { return [&planner, tag] { return planner.heldTag() == tag; }; };
    std::vector<BotGoal> goals;

    BotGoal steel;
    steel.name = "the steel door";
    steel.done = [&planner] { return planner.object("StealDoorLocked") == nullptr; };
    auto loaded = [&planner] { return planner.pickRay() && planner.pickRay()->IsCharged; };
    steel.acts = {fetch({"armborst"}), load({"arrow"}, loaded), waitUntil(loaded, 1, "the crossbow loaded"),
                  shootAt("SkjutplattaCollider", "a dart"),
                  waitUntil([&planner] { return planner.object("StealDoorLocked") == nullptr; }, 2, "the door open")};
    steel.attempts = 4;
    steel.target = "SkjutplattaCollider";
    goals.push_back(steel);

    goals.push_back(useItemGoal("the coil's cabinet", {"eckey"}, "ElectricCoilDoor", flag(&HandlePuzzles::usedElecKey)));
    goals.push_back(
        useItemGoal("the robot's room", {"specialkey"}, "SpecialKeyLock", flag(&HandlePuzzles::UsedSpecialKey)));
    goals.push_back(useItemGoal("the data container", {"data"}, "CollPlaceData", flag(&HandlePuzzles::PlacedUSB)));

    // A charge from the coil lights two bulbs: two rounds.
    BotGoal bulbs;
    bulbs.name = "the bulbs";
    bulbs.done = [&planner] {
        HandlePuzzles* h = planner.puzzles();
        return h && h->RechargedSites >= 4;
    };
    bulbs.acts = {fetch({"baton"}),
                  useOn("ColliderChargeBaton", "the baton"),
                  waitUntil(holds("baton"), 6, "the baton back in hand"),
                  useOn("RechargingBulb", "the baton"),
                  useOn("RechargingBulb", "the baton")};
    bulbs.attempts = 3;
    bulbs.target = "RechargingBulb";
    goals.push_back(bulbs);

    BotGoal sparks;
    sparks.name = "the recharge";
    sparks.done = flag(&HandlePuzzles::RechargedRobot);
    sparks.acts = {useOn("ButtonRoboSparking", ""),
                   waitUntil(flag(&HandlePuzzles::RechargedRobot), 16, "the robot recharged")};
    sparks.target = "ButtonRoboSparking";
    goals.push_back(sparks);

    BotGoal in;
    in.name = "the robot";
    in.done = escapeBegun(planner);  // the escape ends the game
    in.acts = {useOn("CollEnterBody", "")};
    in.target = "CollEnterBody";
    goals.push_back(in);
    return goals;
}

}  // namespace orv::bot
