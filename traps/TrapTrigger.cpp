/*
 * The player's entry drops the traps, closes the volume through Enabled and starts Rest(), which
 * opens it again.
 */
#include "traps/TrapTrigger.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/SettingsKeys.h"

namespace orv {

void TrapTrigger::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag("Player") || !Enabled) return;
    const Template& trap = world().settings().readInt(keys::Textures) == 1 ? TrapNM : Trap;
    if (!trap.empty())
        for (const Ref<SceneObject>* point : {&SP1, &SP2, &SP3, &SP4, &SP5})
            if (const SceneObject* p = point->get()) scene().instantiate(trap, p->position(), p->rotation());
    // Reached even when the template or some of the points are empty, so the rest follows all the
    // same.
    Enabled = false;
    startSequence(Rest());
}

Sequence TrapTrigger::Rest() {
    co_await wait(100);
    // A player still standing inside sets nothing off at this moment; it takes a new entry.
    Enabled = true;
}

void TrapTrigger::reflect(Reflector<TrapTrigger>& r) {
    using T = TrapTrigger;
    r.field("Trap", &T::Trap).field("TrapNM", &T::TrapNM);
    r.field("SP1", &T::SP1).field("SP2", &T::SP2).field("SP3", &T::SP3).field("SP4", &T::SP4).field("SP5", &T::SP5);
    r.field("Enabled", &T::Enabled);
}
ORV_COMPONENT(TrapTrigger);

}  // namespace orv
