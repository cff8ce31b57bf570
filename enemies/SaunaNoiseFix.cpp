/*
 * Moves a noise object that enters the trigger to one of two points, chosen by the sauna door's
 * state at that moment.
 */
#include "enemies/SaunaNoiseFix.h"

#include "enemies/NoiseDropCheck.h"
#include "enemies/Sauna.h"
#include "enemies/SaunaDeath.h"
#include "engine/physics/Collider.h"

namespace orv {

void SaunaNoiseFix::onTriggerEnter(Collider& other) {
    SceneObject& noise = other.object();
    if (!isNoiseObject(noise)) return;
    // With no death or sauna linked the door counts as open, so RespawnPoint is used.
    const Sauna* sauna = Sdeath ? Sdeath->Sauna.get() : nullptr;
    bool shut = sauna && (sauna->PutHandle || sauna->Closed);
    if (SceneObject* point = (shut ? RespawnPointNo : RespawnPoint).get()) noise.setPosition(point->position());
}

void SaunaNoiseFix::reflect(Reflector<SaunaNoiseFix>& r) {
    r.field("Sdeath", &SaunaNoiseFix::Sdeath)
        .field("RespawnPoint", &SaunaNoiseFix::RespawnPoint)
        .field("RespawnPointNo", &SaunaNoiseFix::RespawnPointNo);
}
ORV_COMPONENT(SaunaNoiseFix);

}  // namespace orv
