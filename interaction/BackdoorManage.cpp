/*
 * Rattles, forces and relocks a door. The steps are shared, and names() lets each kind of door
 * supply its own clips and locked name. OpenDoor renames the object at once and starts CloseAgain,
 * which gives the locked name back last.
 */
#include "interaction/BackdoorManage.h"

#include "engine/audio/AudioSource.h"

namespace orv {

void EnemyOnlyDoor::LockedAttempt() {
    if (Door) Door->play(names().rattle);
    playSound(Locked);
}

void EnemyOnlyDoor::OpenDoor() {
    if (Door) Door->play(names().open);
    object().setName(forcedName);
    playSound(UnlockedOpen);
    startSequence(CloseAgain());
}

Sequence EnemyOnlyDoor::CloseAgain() {
    co_await wait(3);
    const char* close = names().close;
    if (Door) Door->play(close);
    playSound(CloseDoor);
    // The locked name waits for the close clip to end, so the door cannot be rattled while it
    // swings shut. Without a clip player the wait is 0.
    co_await wait(Door ? Door->getClipLength(close) : 0);
    object().setName(names().locked);
}

void EnemyOnlyDoor::playSound(const std::shared_ptr<AudioClip>& clip) {
    if (AudioSource* source = get<AudioSource>(); source && clip) source->playOneShot(clip);
}

void EnemyOnlyDoor::reflect(Reflector<EnemyOnlyDoor>& r) {
    r.field("Door", &EnemyOnlyDoor::Door)
        .field("Locked", &EnemyOnlyDoor::Locked)
        .field("UnlockedOpen", &EnemyOnlyDoor::UnlockedOpen)
        .field("CloseDoor", &EnemyOnlyDoor::CloseDoor);
    r.op("LockedAttempt", &EnemyOnlyDoor::LockedAttempt).op("OpenDoor", &EnemyOnlyDoor::OpenDoor);
}

const EnemyOnlyDoor::Names& BackdoorManage::names() const {
    static const Names n{"InnerdoorLocked", "InnerdoorOpen", "InnerdoorClose", "Backdoor"};
    return n;
}

ORV_COMPONENT(BackdoorManage);

}  // namespace orv
