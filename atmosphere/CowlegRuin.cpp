/*
 * Swaps the whole leg for its loose pieces, adds the effect if one is set, and destroys the leg.
 */
#include "atmosphere/CowlegRuin.h"

namespace orv {

void CowlegRuin::RuinMeat() {
    // A second hit while the leg is being destroyed must not spawn the effect again.
    if (isDestroying()) return;
    if (SceneObject* parts = RuinParts.get()) {
        parts->setActive(true);
        // Detached first, so that destroying the leg does not take the pieces with it.
        parts->setParent(nullptr);
        if (!EffectRuin.empty()) scene().instantiate(EffectRuin, parts->position(), parts->rotation(), parts);
    }
    scene().destroy(&object());
}

void CowlegRuin::reflect(Reflector<CowlegRuin>& r) {
    r.field("RuinParts", &CowlegRuin::RuinParts).field("EffectRuin", &CowlegRuin::EffectRuin);
    r.op("RuinMeat", &CowlegRuin::RuinMeat);
}
ORV_COMPONENT(CowlegRuin);

}  // namespace orv
