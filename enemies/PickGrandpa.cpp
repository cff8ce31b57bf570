/*
 * Offers an overlapping shotgun to the AI on each stay callback, so TakeShotgun may be called
 * repeatedly for one gun.
 */
#include "enemies/PickGrandpa.h"

#include "enemies/AI_Grandpa.h"
#include "engine/physics/Collider.h"

namespace orv {

void PickGrandpa::onTriggerStay(Collider& other) {
    if (other.object().compareTag("Shotgun2") && AI) AI->TakeShotgun(other.object());
}

void PickGrandpa::reflect(Reflector<PickGrandpa>& r) { r.field("AI", &PickGrandpa::AI); }
ORV_COMPONENT(PickGrandpa);

}  // namespace orv
