/*
 * Frees a fixed plank to physics and relabels it, so that code matching by name, tag or layer
 * treats it differently from then on.
 */
#include "interaction/PlankFall.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "interaction/OutlineCheck.h"

namespace orv {

void PlankFall::BreakPlank() {
    SceneObject& plank = object();
    if (Rigidbody* body = plank.get<Rigidbody>()) {
        body->isKinematic = false;
        // A sleeping body could stay hanging in place even once it is no longer kinematic.
        body->wakeUp();
    }
    if (BreakSound) playClipAtPoint(world(), BreakSound, plank.position());
    // The check keeps a plank that already has an OutlineCheck from getting a second.
    if (!plank.get<OutlineCheck>()) plank.add<OutlineCheck>();
    plank.setName("BrokePlank");
    plank.setTag("plankawalk");
    if (auto item = layers::index("Item")) plank.setLayer(*item);
}

void PlankFall::reflect(Reflector<PlankFall>& r) {
    r.field("BreakSound", &PlankFall::BreakSound);
    r.op("BreakPlank", &PlankFall::BreakPlank);
}

ORV_COMPONENT(PlankFall);

}  // namespace orv
