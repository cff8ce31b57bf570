/*
 * Frees the bar's body for physics and adds one to the cell's count; either happens without the
 * other if a link is missing, and each call counts again.
 */
#include "enemies/SprintRemovesItself.h"

#include "enemies/PrisonCaptureTrigger.h"
#include "engine/physics/Rigidbody.h"

namespace orv {

void SprintRemovesItself::DropSprint() {
    if (Rigidbody* body = Sprint ? Sprint->get<Rigidbody>() : nullptr) body->isKinematic = false;
    if (PrisonCaptureTrigger* cell = PCT.get()) cell->Sprints += 1;
}

void SprintRemovesItself::reflect(Reflector<SprintRemovesItself>& r) {
    r.field("Sprint", &SprintRemovesItself::Sprint).field("PCT", &SprintRemovesItself::PCT);
    r.op("DropSprint", &SprintRemovesItself::DropSprint);
}
ORV_COMPONENT(SprintRemovesItself);

}  // namespace orv
