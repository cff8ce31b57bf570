/*
 * Writes 1 to FallDurationHold, the air time above which FallingHolder makes a landing hard, and
 * does nothing when no FallingHolder is found.
 */
#include "player/FallChangeSwitch.h"

#include "engine/physics/Collider.h"
#include "player/FallingHolder.h"

namespace orv {

void FallChangeSwitch::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag("Player")) return;
    if (FallingHolder* fall = FH ? FH.get() : other.object().get<FallingHolder>()) fall->FallDurationHold = 1;
}

void FallChangeSwitch::reflect(Reflector<FallChangeSwitch>& r) { r.field("FH", &FallChangeSwitch::FH); }
ORV_COMPONENT(FallChangeSwitch);

}  // namespace orv
