// The car: the garage opened, the bonnet up, the engine made whole, the tank
// filled, then in with the key, started, and backed and driven into the
// garage's south wall until it breaks (docs/escapes.md).
#include "app/bot/BotPlanner.h"
#include "app/bot/BotRoutes.h"
#include "escapes/CarManager.h"
#include "interaction/HandlePuzzles.h"
#include "player/CarHide.h"

namespace orv::bot {

// Builds the goals in the order they are to be met. The tests capture the planner by reference, so
// it must outlive the list. The two garage goals set no applies condition here, unlike those of
// openTheGarageWithoutTheWindow.
std::vector<BotGoal> routeCar(BotPlanner& planner) {
    auto flag = [&planner](bool HandlePuzzles::*f) { return puzzleFlag(planner, f); };
    // The car is looked up anew at each call, so no pointer is kept across a change of scene; with
    // no scene the result is null.
    auto car = [&planner]() -> CarManager* { return planner.scene() ? planner.scene()->findComponent<CarManager>(true) : nullptr; };
    auto inCar = [&planner] {
        CarHide* c = planner.scene() ? planner.scene()->findComponent<CarHide>(true) : nullptr;
        return c && c->InCar;
    };
    auto engineWhole = [&planner] {
        HandlePuzzles* h = planner.puzzles();
        // All three parts and at least six screws are needed; with no puzzle state the engine
        // counts as not whole.
        return h && h->PlacedCarBattery && h->PlacedEnginePart && h->usedSparkPlug && h->SkruvEngine >= 6;
    };

    std::vector<BotGoal> goals;
    goals.push_back(useItemGoal("the garage's padlock", {"hanglockkey"}, "HangLockGarage",
                                flag(&HandlePuzzles::usedPadlockForPort)));
    BotGoal port;
    port.name = "the garage door";
    port.done = flag(&HandlePuzzles::openedPort);
    port.acts = {useOn("GarageportOpen", "")};
    port.target = "GarageportOpen";
    goals.push_back(port);

    // The engine bay's parts lie under the bonnet; Orvella shuts it when she passes.
    BotGoal bonnet;
    bonnet.name = "the bonnet";
    bonnet.applies = [engineWhole] { return !engineWhole(); };
    // This asks the scene for Motorhuv2 rather than a puzzle flag, so it can turn false again when
    // the bonnet is shut. The applies test above drops the goal once the engine is whole and the
    // bonnet no longer matters.
    bonnet.done = [&planner] { return planner.object("Motorhuv2") != nullptr; };
    bonnet.acts = {useOn("Motorhuv", "")};
    goals.push_back(bonnet);
    goals.push_back(useItemGoal("the car battery", {"carbattery"}, "CarBatteryCollider",
                                flag(&HandlePuzzles::PlacedCarBattery)));
    goals.push_back(useItemGoal("the engine part", {"topplock"}, "EnginePartCollider",
                                flag(&HandlePuzzles::PlacedEnginePart)));
    goals.push_back(useItemGoal("the spark plug", {"sparkplug"}, "SparkplugCable", flag(&HandlePuzzles::usedSparkPlug)));
    goals.push_back(useItemGoal("the engine's screws", {"wrench"}, "EngineScrewPoint", [&planner] {
        HandlePuzzles* h = planner.puzzles();
        return h && h->SkruvEngine >= 6;
    }));
    // Six screws take six presses, which leaves four attempts to spare.
    goals.back().attempts = 10;  // one screw a press

    BotGoal fuel;
    fuel.name = "the tank";
    fuel.done = flag(&HandlePuzzles::TankFuelled);
    // The hold takes fuel.done as its own stop test, so done has to be assigned before this line;
    // earlier it would be an empty function.
    fuel.acts = {fetch({"gascan"}),
                 holdOn("FuelTankCollider", "FuelTankButton", 14, fuel.done, "fill the tank from the Gasoline can")};
    fuel.target = "FuelTankCollider";
    goals.push_back(fuel);

    BotGoal drive;
    drive.name = "the drive through the wall";
    drive.done = [] { return false; };  // the escape ends the game
    drive.acts = {fetch({"carkey"}),
                  enter("CarHide", inCar, "get into the car"),
                  pressKey("F", "start the car"),
                  waitUntil([car] { return car() && car()->CarOn; }, 2, "wait for the engine")};
    // Each round adds four acts: back up, wait, drive forward, wait. With the four acts above, the
    // goal holds 4 + 4 x 4 = 20.
    for (int hit = 0; hit < 4; ++hit) {
        drive.acts.push_back(pressKey("S", "back the car up"));
        // The car must be at rest before the next key. A missing CarManager makes the test false,
        // so it is not mistaken for a car that has stopped.
        drive.acts.push_back(waitUntil([car] { return car() && !car()->CarMoving; }, 8, "wait for the car"));
        drive.acts.push_back(pressKey("W", "drive into the wall"));
        drive.acts.push_back(waitUntil([car] { return car() && !car()->CarMoving; }, 8, "wait for the car"));
    }
    drive.attempts = 2;
    goals.push_back(drive);
    return goals;
}

}  // namespace orv::bot
