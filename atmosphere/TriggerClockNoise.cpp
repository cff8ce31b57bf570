/*
 * Makes a clock chime when the player enters, using the chime's own playing state as the lock, so
 * no timer or flag is kept.
 */
#include "atmosphere/TriggerClockNoise.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"

namespace orv {

void TriggerClockNoise::onTriggerEnter(Collider& other) {
    SceneObject* clock = Clock.get();
    AudioSource* chime = clock ? clock->get<AudioSource>() : nullptr;
    // A clock without an audio source does nothing at all: no noise object and no animation
    // either.
    if (!chime || chime->isPlaying() || !other.object().compareTag("Player")) return;
    if (!NoiseObj.empty()) scene().instantiate(NoiseObj, object().position(), object().rotation());
    chime->play();
    if (Animation* anim = clock->get<Animation>()) anim->play("Klocka");
}

void TriggerClockNoise::reflect(Reflector<TriggerClockNoise>& r) {
    r.field("Clock", &TriggerClockNoise::Clock).field("NoiseObj", &TriggerClockNoise::NoiseObj);
}
ORV_COMPONENT(TriggerClockNoise);

}  // namespace orv
