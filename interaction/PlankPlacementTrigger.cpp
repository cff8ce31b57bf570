/*
 * Looks at the held plank on every stay callback rather than once on entry, so Highlight follows
 * the plank being taken up or put away inside the volume.
 */
#include "interaction/PlankPlacementTrigger.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/Show.h"
#include "interaction/PickRay.h"

namespace orv {

void PlankPlacementTrigger::start() {
    if (!PickRay_) PickRay_ = scene().findComponent<PickRay>(true);
}

void PlankPlacementTrigger::onTriggerStay(Collider& other) {
    if (!other.object().compareTag("Player") || !PickRay_) return;
    // An unset H_PL counts as no plank held, so Highlight is hidden rather than left as it was.
    const SceneObject* plank = PickRay_->H_PL.get();
    setShown(Highlight, plank && plank->activeSelf());
}

void PlankPlacementTrigger::onTriggerExit(Collider& other) {
    if (other.object().compareTag("Player")) setShown(Highlight, false);
}

void PlankPlacementTrigger::reflect(Reflector<PlankPlacementTrigger>& r) {
    r.field("Highlight", &PlankPlacementTrigger::Highlight).field("PickRay_", &PlankPlacementTrigger::PickRay_);
}

ORV_COMPONENT(PlankPlacementTrigger);

}  // namespace orv
