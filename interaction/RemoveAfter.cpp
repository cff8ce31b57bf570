/*
 * Starts a coroutine that waits for Seconds and then asks the scene to destroy the object it sits
 * on.
 */
#include "interaction/RemoveAfter.h"

#include "engine/core/Scene.h"

namespace orv {

void RemoveAfter::start() { startSequence(Remove()); }

Sequence RemoveAfter::Remove() {
    co_await wait(Seconds);
    scene().destroy(&object());
}

void RemoveAfter::reflect(Reflector<RemoveAfter>& r) { r.field("Seconds", &RemoveAfter::Seconds); }
ORV_COMPONENT(RemoveAfter);

}  // namespace orv
