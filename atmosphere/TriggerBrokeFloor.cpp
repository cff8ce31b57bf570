/*
 * Breaks a floor once and clears it away: a qualifying contact or an outside call reaches
 * BreakPlanks, which drops the planks and starts ClearAway as a timed sequence. Broken is the
 * latch that keeps a second call from starting that sequence again.
 */
#include "atmosphere/TriggerBrokeFloor.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Show.h"

namespace orv {

void TriggerBrokeFloor::onTriggerEnter(Collider& other) {
    static const int itemLayer = *layers::index("Item");
    const SceneObject& o = other.object();
    if (o.compareTag("Player") || o.layer() == itemLayer) BreakPlanks();
}

void TriggerBrokeFloor::BreakPlanks() {
    if (Broken) return;
    // Set before the planks change: once on the Item layer they pass the test in onTriggerEnter
    // themselves, and must find the floor already broken.
    Broken = true;
    static const int itemLayer = *layers::index("Item");
    setShown(CollD, false);
    if (Broke) playClipAtPoint(world(), Broke, object().position());
    for (Ref<SceneObject>* plank : {&Fl1, &Fl2, &Fl3, &Fl4}) {
        SceneObject* p = plank->get();
        if (!p) continue;
        if (Rigidbody* body = p->get<Rigidbody>()) body->isKinematic = false;
        p->setLayer(itemLayer);
    }
    startSequence(ClearAway());
}

Sequence TriggerBrokeFloor::ClearAway() {
    co_await wait(7);
    for (Ref<SceneObject>* plank : {&Fl1, &Fl2, &Fl3, &Fl4})
        if (SceneObject* p = plank->get()) scene().destroy(p);
    // Comes last, since the running sequence belongs to this object.
    scene().destroy(&object());
}

void TriggerBrokeFloor::reflect(Reflector<TriggerBrokeFloor>& r) {
    using T = TriggerBrokeFloor;
    r.field("Fl1", &T::Fl1).field("Fl2", &T::Fl2).field("Fl3", &T::Fl3).field("Fl4", &T::Fl4);
    r.field("Broke", &T::Broke).field("Broken", &T::Broken).field("CollD", &T::CollD);
    r.op("BreakPlanks", &T::BreakPlanks);
}
ORV_COMPONENT(TriggerBrokeFloor);

}  // namespace orv
