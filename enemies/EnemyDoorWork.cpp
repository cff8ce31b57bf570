#include "enemies/EnemyDoorWork.h"

#include <array>
#include <optional>
#include <string_view>

#include "enemies/PrisonCaptureTrigger.h"
#include "enemies/PrisondoorOrvella.h"
#include "enemies/Sauna.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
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

// A locked door is tried once the time on it passes each of these, then forced.
struct LockedTimes {
    std::array<float, 3> tries;
    float force;
};
constexpr LockedTimes heavyDoor{{0.8f, 1.6f, 2.4f}, 4.3f};  // the back door, the attic door
constexpr LockedTimes lightDoor{{0.4f, 0.8f, 1.2f}, 2};     // the barred sauna, the prison cell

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

    // A locked door: three tries, then it gives way. One of them per step at most.
    template <class Try, class Force>
    void force(const LockedTimes& times, Try&& tryDoor, Force&& forceDoor) {
        work(2);
        int attempts = static_cast<int>(s.lockedDoorAttempts);
        if (attempts < 3) {
            if (s.timerDoorOpening > times.tries[attempts]) {
                s.lockedDoorAttempts = attempts + 1;
                tryDoor();
            }
        } else if (s.timerDoorOpening > times.force) {
            s.lockedDoorAttempts = 0;
            forceDoor();
        }
    }

    void force(EnemyOnlyDoor* door) {
        force(
            heavyDoor, [door] { if (door) door->LockedAttempt(); }, [door] { if (door) door->OpenDoor(); });
    }

    // The sauna door opens like any door while it is not barred; barred, only
    // the enemy locked in long enough works on it, and forces the bar off.
    void sauna(SceneObject& door, const DoorWorkSight& sight) {
        Sauna* sauna = door.getInParent<Sauna>();
        if (sauna && sauna->Closed && !sauna->PutHandle) {
            work(2);
            s.lockedDoorAttempts = 0;
            if (s.timerDoorOpening < 2) return;
            sauna->OpenDoor();
            s.timerDoorOpening = 0;
        } else if (sauna && sauna->PutHandle && sight.inSauna && sight.timerInSauna >= sight.timerSaunaMax) {
            force(
                lightDoor,
                [&door, sauna] {
                    if (Animation* anim = door.get<Animation>()) anim->play("InnerdoorLocked_0");
                    AudioSource* source = door.getInParent<AudioSource>();
                    if (source && sauna->DoorLocked) source->playOneShot(sauna->DoorLocked);
                },
                [sauna] { sauna->RemoveHandle(); });
        } else {
            nothingToDo();
        }
    }

    // The prison door, shut on the player, is tried and then smashed.
    void prison(SceneObject& door) {
        PrisondoorOrvella* bars = door.get<PrisondoorOrvella>();
        const PrisonCaptureTrigger* cell = bars ? bars->PCT.get() : nullptr;
        if (!cell || !cell->Locked || cell->StoppedStuff) return nothingToDo();
        force(lightDoor, [bars] { bars->OrvellaAttempts(); }, [bars] { bars->OrvellaSmackDoor(); });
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
    else if (name == "BastuDoor") step.sauna(door, sight);
    else if (name == "prisonDoor") step.prison(door);
    else step.nothingToDo();
}

}  // namespace orv
