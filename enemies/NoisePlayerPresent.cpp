/*
 * Keeps the linked check's CanRepos in step with the player's presence in this volume.
 */
#include "enemies/NoisePlayerPresent.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace orv {

void NoisePlayerPresent::onTriggerStay(Collider& other) {
    // Written on each stay callback, not once on entry, so the flag comes back if something else
    // clears it meanwhile.
    if (NoiseDropCheck* check = DropCheck.get(); check && other.object().compareTag("Player")) check->CanRepos = true;
}

void NoisePlayerPresent::onTriggerExit(Collider& other) {
    if (NoiseDropCheck* check = DropCheck.get(); check && other.object().compareTag("Player")) check->CanRepos = false;
}

void NoisePlayerPresent::reflect(Reflector<NoisePlayerPresent>& r) {
    r.field("DropCheck", &NoisePlayerPresent::DropCheck);
}
ORV_COMPONENT(NoisePlayerPresent);

}  // namespace orv
