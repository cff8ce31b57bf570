/*
 * Plays a sound on the player's entry and clears CanSplash, which no method here sets again.
 */
#include "atmosphere/WaterSplash.h"

#include "engine/physics/Collider.h"

namespace orv {

void WaterSplash::onTriggerEnter(Collider& other) {
    if (!CanSplash || !other.object().compareTag("Player")) return;
    // Spent even when Audio is unset.
    CanSplash = false;
    if (AudioSource* a = Audio.get()) a->play();
}

void WaterSplash::reflect(Reflector<WaterSplash>& r) {
    r.field("CanSplash", &WaterSplash::CanSplash).field("Audio", &WaterSplash::Audio);
}
ORV_COMPONENT(WaterSplash);

}  // namespace orv
