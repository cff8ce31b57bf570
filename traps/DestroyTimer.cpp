/*
 * Runs one countdown from start(), then destroys the target.
 */
#include "traps/DestroyTimer.h"

#include "engine/core/Scene.h"

namespace orv {

void DestroyTimer::start() { startSequence(DestroyAfter()); }

Sequence DestroyTimer::DestroyAfter() {
    // TimeW is read once, as the wait begins; the parent is looked up afterwards, so reparenting
    // meanwhile counts.
    co_await wait(TimeW);
    SceneObject* parent = object().parent();
    scene().destroy(parent ? parent : &object());
}

void destroyLater(SceneObject& object, float seconds) { object.add<DestroyTimer>()->TimeW = seconds; }

void DestroyTimer::reflect(Reflector<DestroyTimer>& r) { r.field("TimeW", &DestroyTimer::TimeW); }
ORV_COMPONENT(DestroyTimer);

}  // namespace orv
