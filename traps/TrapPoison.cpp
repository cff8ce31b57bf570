/*
 * Two one-way flags take the canister from loose to armed to spent: onTriggerEnter() sets
 * Poisoning on touching something with a ground tag, then Used on the first touch by a victim,
 * when it also starts Cloud().
 */
#include "traps/TrapPoison.h"

#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "game/Show.h"

namespace orv {

namespace {
bool tagIn(const SceneObject& o, std::initializer_list<const char*> tags) {
    for (const char* t : tags)
        if (o.compareTag(t)) return true;
    return false;
}
}  // namespace

void TrapPoison::onTriggerEnter(Collider& other) {
    if (Used) return;
    // Until it is armed every touch ends in this block, so a victim touching it early does
    // nothing, and the touch that arms it cannot also set it off.
    if (!Poisoning) {
        if (tagIn(other.object(), {"golv", "Noice", "water", "grus"})) {
            Poisoning = true;
            // The canister itself: the house enemies walk over an armed one.
            SceneObject& canister = object().parent() ? *object().parent() : object();
            if (auto layer = layers::index("EnemyPass")) canister.setLayer(*layer);
        }
        return;
    }
    if (!tagIn(other.object(), {"Player", "orvella", "spiderMom", "granpa"})) return;
    if (Sus) Sus->play();
    if (Sys) Sys->play();
    // Set before the cloud appears, so more touches during the 0.3 s wait cannot start a second
    // one.
    Used = true;
    startSequence(Cloud());
}

Sequence TrapPoison::Cloud() {
    co_await wait(0.3);
    setShown(Trigger, true);
    co_await wait(14);
    setShown(Trigger, false);
}

void TrapPoison::reflect(Reflector<TrapPoison>& r) {
    using T = TrapPoison;
    r.field("Poisoning", &T::Poisoning).field("Used", &T::Used);
    r.field("Sys", &T::Sys).field("Sus", &T::Sus).field("Trigger", &T::Trigger);
}
ORV_COMPONENT(TrapPoison);

}  // namespace orv
