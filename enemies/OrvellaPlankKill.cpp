/*
 * Breaks up to three planks when an object with either enemy's tag enters the volume, passing over
 * those that have already come loose.
 */
#include "enemies/OrvellaPlankKill.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "interaction/PlankFall.h"

namespace orv {

namespace {

// A plank counts as nailed while its rigid body is kinematic. An unset plank or one without a body
// gives false, so the caller can use the pointer once this returns true.
bool nailed(const PlankFall* plank) {
    const Rigidbody* body = plank ? plank->object().get<Rigidbody>() : nullptr;
    return body && body->isKinematic;
}

}  // namespace

void OrvellaPlankKill::onTriggerEnter(Collider& other) {
    const SceneObject& o = other.object();
    if (!o.compareTag("orvella") && !o.compareTag("granpa")) return;
    for (const Ref<PlankFall>& plank : {P1, P2, P3})
        if (nailed(plank.get())) plank->BreakPlank();
}

void OrvellaPlankKill::reflect(Reflector<OrvellaPlankKill>& r) {
    r.field("P1", &OrvellaPlankKill::P1).field("P2", &OrvellaPlankKill::P2).field("P3", &OrvellaPlankKill::P3);
}
ORV_COMPONENT(OrvellaPlankKill);

}  // namespace orv
