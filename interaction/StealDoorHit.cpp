/*
 * Opens the door from a tagged collider or from the operation registered by name. Both ways meet
 * in OpenIt, where Hit latches before anything else happens, so sound, clips and renaming run
 * together and later calls return at once.
 */
#include "interaction/StealDoorHit.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"

namespace orv {

void StealDoorHit::OpenIt() {
    // Hit is a registered field too: if it is already true before the first call, the rename below
    // is skipped as well.
    if (Hit) return;
    Hit = true;
    if (AudioSource* source = get<AudioSource>(); source && Unlocked) source->playOneShot(Unlocked);
    if (Target) Target->play("skjutPlatta");
    if (Handle) Handle->play("skjutPlattaDel1");
    if (StealDoor) StealDoor->setName("StealDoor");
}

void StealDoorHit::onTriggerEnter(Collider& other) {
    if (other.object().compareTag("arrow")) OpenIt();
}

void StealDoorHit::reflect(Reflector<StealDoorHit>& r) {
    r.field("Unlocked", &StealDoorHit::Unlocked).field("Target", &StealDoorHit::Target);
    r.field("Handle", &StealDoorHit::Handle).field("Hit", &StealDoorHit::Hit);
    r.field("StealDoor", &StealDoorHit::StealDoor);
    r.op("OpenIt", &StealDoorHit::OpenIt);
}

ORV_COMPONENT(StealDoorHit);

}  // namespace orv
