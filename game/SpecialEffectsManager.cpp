/*
 * Shows four effect objects once, at start, when the stored option reads 1.
 */
#include "game/SpecialEffectsManager.h"

#include "engine/core/World.h"
#include "game/SettingsKeys.h"
#include "game/Show.h"

namespace orv {

void SpecialEffectsManager::start() {
    // With another value the objects stay as the scene set them; nothing here hides them, and the
    // option is not read again later.
    if (world().settings().readInt(keys::SPE) != 1) return;
    for (const Ref<SceneObject>* effect : {&Coffin1, &Coffin2, &MomEff, &ToiletEff}) setShown(*effect, true);
}

void SpecialEffectsManager::reflect(Reflector<SpecialEffectsManager>& r) {
    r.field("Coffin1", &SpecialEffectsManager::Coffin1)
        .field("Coffin2", &SpecialEffectsManager::Coffin2)
        .field("MomEff", &SpecialEffectsManager::MomEff)
        .field("ToiletEff", &SpecialEffectsManager::ToiletEff);
}
ORV_COMPONENT(SpecialEffectsManager);

}  // namespace orv
