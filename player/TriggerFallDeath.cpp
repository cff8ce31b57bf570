/*
 * Marks the player's falling component for a deadly fall on contact, and doesn't clear the mark on
 * leaving.
 */
#include "player/TriggerFallDeath.h"

#include "engine/physics/Collider.h"
#include "player/FallingHolder.h"

namespace orv {

void TriggerFallDeath::onTriggerStay(Collider& other) {
    if (!other.object().compareTag("Player")) return;
    // An FH that is set wins over the component on the touching object.
    if (FallingHolder* fall = FH ? FH.get() : other.object().get<FallingHolder>()) fall->DeathFall = true;
}

void TriggerFallDeath::reflect(Reflector<TriggerFallDeath>& r) { r.field("FH", &TriggerFallDeath::FH); }
ORV_COMPONENT(TriggerFallDeath);

}  // namespace orv
