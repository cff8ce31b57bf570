/*
 * Runs the trap's cycle as one sequence, with TriggeredBoom keeping a second from starting beside
 * it.
 */
#include "traps/ExploTrapTrigger.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/physics/Collider.h"

namespace orv {

void ExploTrapTrigger::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag("Player") || TriggeredBoom) return;
    // Set before the countdown starts and cleared at its end, so further entries are ignored for
    // 2.4 + 45 = 47.4 s.
    TriggeredBoom = true;
    startSequence(Countdown());
}

// Seventeen beeps: 0.5, 0.3 and 0.2 s apart, then fourteen at 0.1 s.
Sequence ExploTrapTrigger::Countdown() {
    for (int beep = 0; beep < 17; ++beep) {
        if (BeepWarning) playClipAtPoint(world(), BeepWarning, object().position());
        // The wait follows the last beep too: 0.5 + 0.3 + 0.2 + 14 * 0.1 = 2.4 s, with the blast
        // 0.1 s after beep seventeen.
        co_await wait(beep == 0 ? 0.5 : beep == 1 ? 0.3 : beep == 2 ? 0.2 : 0.1);
    }
    const SceneObject* at = PointExpl ? PointExpl.get() : &object();
    if (!ExplosionObj.empty()) scene().instantiate(ExplosionObj, at->position(), at->rotation());
    co_await wait(45);
    TriggeredBoom = false;
}

void ExploTrapTrigger::reflect(Reflector<ExploTrapTrigger>& r) {
    using E = ExploTrapTrigger;
    r.field("ExplosionObj", &E::ExplosionObj).field("BeepWarning", &E::BeepWarning);
    r.field("TriggeredBoom", &E::TriggeredBoom).field("PointExpl", &E::PointExpl);
}
ORV_COMPONENT(ExploTrapTrigger);

}  // namespace orv
