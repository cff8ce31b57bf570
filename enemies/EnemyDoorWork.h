#pragma once
// A house enemy's work on the door in front of it, one physics step at a time:
// it opens ordinary doors, closes the car bonnet and the glass-cabinet doors,
// opens closets only when it may, and rattles locked doors until it forces
// them: the barred sauna door when they are locked in it, the prison door
// when it is shut on the player. Orvella and Grandpa run the same work on
// their own fields.
#include "engine/core/Ref.h"

namespace orv {

class SceneObject;
class World;

// What the door work reads from the enemy.
struct DoorWorkSight {
    const SceneObject* rayOrigin = nullptr;  // the ray runs along its forward direction
    float distance = 4;
    bool canOpenClosets = false;
    bool inSauna = false;
    float timerInSauna = 0, timerSaunaMax = 0;
};

// The enemy's fields that the door work keeps from step to step.
struct DoorWorkState {
    bool& isOpeningDoor;
    float& timerDoorOpening;
    float& timerMaxDoor;
    float& lockedDoorAttempts;
};

// One step of door work, `dt` seconds long. Caught and knocked-out enemies
// do not call it.
void workOnDoors(World& world, const DoorWorkSight& sight, DoorWorkState state, float dt);

// The same, on an enemy component with the door fields by their usual names.
template <class Enemy>
void workOnDoors(Enemy& enemy, float dt) {
    workOnDoors(enemy.world(),
                {enemy.OpenDoorRay.get(), enemy.DoorDistance, enemy.CanOpenClosets, enemy.IsInSauna,
                 enemy.TimerInSauna, enemy.TimerSaunaMax},
                {enemy.IsOpeningDoor, enemy.TimerDoorOpening, enemy.TimerMaxDoor, enemy.LockedDoorAttempts}, dt);
}

}  // namespace orv
