/*
 * Sets CanSplash on the linked WaterSplash when a collider tagged Player enters; other colliders,
 * or an unset WS, change nothing.
 */
#include "atmosphere/Activate_Splash.h"

#include "engine/physics/Collider.h"

namespace orv {

void Activate_Splash::onTriggerEnter(Collider& other) {
    if (WaterSplash* ws = WS.get(); ws && other.object().compareTag("Player")) ws->CanSplash = true;
}

void Activate_Splash::reflect(Reflector<Activate_Splash>& r) { r.field("WS", &Activate_Splash::WS); }
ORV_COMPONENT(Activate_Splash);

}  // namespace orv
