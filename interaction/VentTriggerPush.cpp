/*
 * Starts the rotor's clip, shows the sound object and then destroys its own object, whether set
 * off by the player's collider or by a call to HitI.
 */
#include "interaction/VentTriggerPush.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/Show.h"

namespace orv {

void VentTriggerPush::HitI() {
    if (object().isDestroying()) return;  // set off already this frame
    if (Vent) Vent->play("VentSnurra");
    setShown(SoundVent, true);
    // The object lives on for the rest of the frame, so a second call can still arrive; the
    // isDestroying test at the top catches it.
    scene().destroy(&object());
}

void VentTriggerPush::onTriggerEnter(Collider& other) {
    if (other.object().compareTag("Player")) HitI();
}

void VentTriggerPush::reflect(Reflector<VentTriggerPush>& r) {
    r.field("Vent", &VentTriggerPush::Vent).field("SoundVent", &VentTriggerPush::SoundVent);
    r.op("HitI", &VentTriggerPush::HitI);
}

ORV_COMPONENT(VentTriggerPush);

}  // namespace orv
