/*
 * Plays the locked-door rattle and uses AttemptOpen as its cooldown flag: AttemptLock clears it,
 * and AllowAgain sets it again 0.5 seconds later.
 */
#include "interaction/PlayHouseDoor.h"

#include "engine/audio/AudioSource.h"

namespace orv {

// Does not test AttemptOpen itself, so the half-second limit depends on the caller checking it
// first.
void PlayHouseDoor::AttemptLock() {
    AttemptOpen = false;
    if (DoorAnim) DoorAnim->play("InnerdoorLocked_2");
    if (AudioSource* source = get<AudioSource>(); source && LekhusLocked) source->playOneShot(LekhusLocked);
    startSequence(AllowAgain());
}

Sequence PlayHouseDoor::AllowAgain() {
    co_await wait(0.5);
    AttemptOpen = true;
}

void PlayHouseDoor::reflect(Reflector<PlayHouseDoor>& r) {
    r.field("AttemptOpen", &PlayHouseDoor::AttemptOpen)
        .field("DoorAnim", &PlayHouseDoor::DoorAnim)
        .field("LekhusLocked", &PlayHouseDoor::LekhusLocked);
    r.op("AttemptLock", &PlayHouseDoor::AttemptLock);
}

ORV_COMPONENT(PlayHouseDoor);

}  // namespace orv
