/*
 * Lets the skull fall when the player enters, by handing its body over to physics, then destroys
 * the trigger's own object so it cannot fire twice.
 */
#include "atmosphere/SkullFalls.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"

namespace orv {

void SkullFalls::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag("Player") || isDestroying()) return;
    if (Rigidbody* skull = Skull.get()) skull->isKinematic = false;
    scene().destroy(&object());
}

void SkullFalls::reflect(Reflector<SkullFalls>& r) { r.field("Skull", &SkullFalls::Skull); }
ORV_COMPONENT(SkullFalls);

}  // namespace orv
