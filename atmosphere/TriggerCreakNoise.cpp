/*
 * Makes the floor creak under the player, with CanCreak as the latch: onTriggerEnter clears it and
 * the CreakAgain sequence sets it back.
 */
#include "atmosphere/TriggerCreakNoise.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"

namespace orv {

void TriggerCreakNoise::onTriggerEnter(Collider& other) {
    // A floor loaded with CanCreak false stays quiet until something else sets it, since
    // CreakAgain starts only past this check.
    if (!CanCreak || !other.object().compareTag("Player")) return;
    CanCreak = false;
    startSequence(CreakAgain());
    if (!NoiseObj.empty()) scene().instantiate(NoiseObj, object().position(), object().rotation());
    if (AudioSource* creak = get<AudioSource>()) creak->play();
}

Sequence TriggerCreakNoise::CreakAgain() {
    co_await wait(Number);
    CanCreak = true;
}

void TriggerCreakNoise::reflect(Reflector<TriggerCreakNoise>& r) {
    r.field("CanCreak", &TriggerCreakNoise::CanCreak).field("NoiseObj", &TriggerCreakNoise::NoiseObj);
    r.field("Number", &TriggerCreakNoise::Number);
}
ORV_COMPONENT(TriggerCreakNoise);

}  // namespace orv
