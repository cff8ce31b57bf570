#include "enemies/EnemyDoorWork.h"

#include <array>
#include <optional>
#include <string_view>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "interaction/AnimatedStuff.h"
#include "interaction/AtticDoorManage.h"
#include "interaction/BackdoorManage.h"

namespace orv {

namespace {

template <size_t N>
bool oneOf(std::string_view name, const std::array<std::string_view, N>& names) {
    for (std::string_view n : names)
        if (name == n) return true;
    return false;
}

// Doors the enemy opens, closets it opens when it may, and open things it closes.
constexpr std::array<std::string_view, 6> ordinaryDoors = {"Innerdoor",          "SmallDoor",    "MeatDoor",
                                                           "OldHouseWoodenDoor", "OuthouseDoor", "StealDoor"};
constexpr std::array<std::string_view, 2> closets = {"GarderobDoor", "MetalLockerDoor"};
constexpr std::array<std::string_view, 3> leftOpen = {"Motorhuv2", "VitrinDoorR2", "VitrinDoorL2"};

// A locked door is rattled once the time on it passes each of these, then forced.
constexpr std::array<float, 3> rattleTimes = {0.8f, 1.6f, 2.4f};
constexpr float forceTime = 4.3f;

struct Step {
    DoorWorkState& s;
    float dt;

    // The common part of every row: the enemy stands at the door and its time runs.
    void work(float openTime) {
        s.isOpeningDoor = true;
        s.timerMaxDoor = openTime;
        s.timerDoorOpening += dt;
    }

    // An openable that answers once the enemy has stood before it for openTime.
    void operate(SceneObject& door, float openTime, void (AnimatedStuff::*action)()) {
        work(openTime);
        s.lockedDoorAttempts = 0;
        if (s.timerDoorOpening < openTime) return;
        if (AnimatedStuff* openable = door.get<AnimatedStuff>()) (openable->*action)();
        s.timerDoorOpening = 0;
    }

    // A locked door: three rattles, then it gives way. One of them per step at most.
    void force(EnemyOnlyDoor* door) {
        work(2);
        int attempts = static_cast<int>(s.lockedDoorAttempts);
        if (attempts < 3) {
            if (s.timerDoorOpening > rattleTimes[attempts]) {
                s.lockedDoorAttempts = attempts + 1;
                if (door) door->LockedAttempt();
            }
        } else if (s.timerDoorOpening > forceTime) {
            s.lockedDoorAttempts = 0;
            if (door) door->OpenDoor();
        }
    }

    void nothingToDo() {
        s.isOpeningDoor = false;
        s.timerDoorOpening = 0;
    }
};

}  // namespace

void workOnDoors(World& world, const DoorWorkSight& sight, DoorWorkState state, float dt) {
    std::optional<RaycastHit> hit;
    if (sight.rayOrigin) {
        // The enemy's own colliders are not in the way, nor are trigger volumes.
        static const LayerMask mask = defaultRaycastLayers() & ~layers::mask({"OrvellaParent"});
        hit = Physics::raycast(world, sight.rayOrigin->position(), sight.rayOrigin->forward(), sight.distance, mask,
                               QueryTriggers::Ignore);
    }
    if (!hit) {
        state.lockedDoorAttempts = 0;
        state.timerDoorOpening = 0;
        state.isOpeningDoor = false;
        return;
    }
    Step step{state, dt};
    SceneObject& door = *hit->object;
    const std::string& name = door.name();
    if (oneOf(name, ordinaryDoors)) step.operate(door, 2, &AnimatedStuff::OpenAction);
    else if (oneOf(name, closets) && sight.canOpenClosets) step.operate(door, 1, &AnimatedStuff::OpenAction);
    else if (oneOf(name, leftOpen)) step.operate(door, 0.1f, &AnimatedStuff::CloseAction);
    else if (name == "Backdoor") step.force(door.get<BackdoorManage>());
    else if (name == "InnerdoorVind") step.force(door.get<AtticDoorManage>());
    else step.nothingToDo();
}

}  // namespace orv
