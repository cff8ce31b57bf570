/*
 * Releases a held body on the first accepted contact. Contacts are tested for as long as they
 * last, so one that is already inside the volume counts too, until Fell shuts the test off.
 */
#include "player/TriggerFall.h"

#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"

namespace orv {

// The type is qualified because the member of the same name hides it here.
void TriggerFall::start() { Rigidbody = get<orv::Rigidbody>(); }

void TriggerFall::onTriggerStay(Collider& other) {
    if (Fell) return;
    const SceneObject& o = other.object();
    static const int itemLayer = *layers::index("Item");
    if (o.compareTag("Player") || o.layer() == itemLayer || (o.compareTag("golv") && IsBumper)) fall();
}

void TriggerFall::fall() {
    if (TriggerSound && Falls)
        if (AudioSource* source = get<AudioSource>()) source->playOneShot(Falls);
    Fell = true;
    // Physics moves the body from here on; a kinematic one ignores gravity.
    if (Rigidbody) Rigidbody->isKinematic = false;
}

void TriggerFall::reflect(Reflector<TriggerFall>& r) {
    r.field("Fell", &TriggerFall::Fell).field("TriggerSound", &TriggerFall::TriggerSound);
    r.field("Falls", &TriggerFall::Falls).field("IsBumper", &TriggerFall::IsBumper);
    r.field("Rigidbody", &TriggerFall::Rigidbody);
}
ORV_COMPONENT(TriggerFall);

}  // namespace orv
