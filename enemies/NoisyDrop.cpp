/*
 * Keeps one noise object per tag and ends its fall on the first floor it touches.
 */
#include "enemies/NoisyDrop.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace orv {

bool isLandingTag(const SceneObject& o) {
    return o.compareTag("golv") || o.compareTag("grus") || o.compareTag("water") || o.compareTag("Noice");
}

void NoisyDrop::start() {
    OtherNoises.clear();
    for (SceneObject* o : scene().findAllWithTag(AppliedTagName)) {
        OtherNoises.emplace_back(o);
        // The search by tag can return this object too, so it is spared here, though it is still
        // listed in OtherNoises.
        if (o != &object()) scene().destroy(o);
    }
}

void NoisyDrop::onTriggerEnter(Collider& other) {
    if (!isLandingTag(other.object())) return;
    // Gravity no longer moves a kinematic body, so the object rests where it touched.
    if (Rigidbody* body = get<Rigidbody>()) body->isKinematic = true;
}

void NoisyDrop::reflect(Reflector<NoisyDrop>& r) {
    r.field("AppliedTagName", &NoisyDrop::AppliedTagName).field("OtherNoises", &NoisyDrop::OtherNoises);
}
ORV_COMPONENT(NoisyDrop);

}  // namespace orv
