/*
 * Mirrors the player's presence in the volume into PickRay's IsCloseRemote, set again on every
 * stay callback and cleared on exit.
 */
#include "interaction/RemoteTrigger.h"

#include "engine/physics/Collider.h"
#include "interaction/PickRay.h"

namespace orv {

void RemoteTrigger::start() {
    if (!Ray_) Ray_ = scene().findComponent<PickRay>(true);
}

void RemoteTrigger::onTriggerStay(Collider& other) {
    if (PickRay* ray = Ray_.get(); ray && other.object().compareTag("Player")) ray->IsCloseRemote = true;
}

void RemoteTrigger::onTriggerExit(Collider& other) {
    // Without the tag test, another object leaving would clear the flag while the player is still
    // inside.
    if (PickRay* ray = Ray_.get(); ray && other.object().compareTag("Player")) ray->IsCloseRemote = false;
}

void RemoteTrigger::reflect(Reflector<RemoteTrigger>& r) { r.field("Ray_", &RemoteTrigger::Ray_); }

ORV_COMPONENT(RemoteTrigger);

}  // namespace orv
