/*
 * Tells the BGManager which zone the player has entered, by setting its attic, outside and house
 * flags together.
 */
#include "atmosphere/TriggerBackgroundNoise.h"

#include "atmosphere/BGManager.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"

namespace orv {

void TriggerBackgroundNoise::start() {
    // A manager linked in the scene is kept; the search only fills an empty link.
    if (!BGManager_) BGManager_ = scene().findComponent<BGManager>(true);
}

void TriggerBackgroundNoise::onTriggerEnter(Collider& other) {
    BGManager* music = BGManager_.get();
    if (!music || !other.object().compareTag("Player")) return;
    if (!Attic && !Outside && !Inside) return;
    // The cellar flag is left alone: only its own volumes know the way down.
    music->InAttic = Attic;
    // Attic beats Outside, and Outside beats Inside, so exactly one of the three flags ends up
    // set. With Outside and Inside both ticked, only InOutside becomes true.
    music->InOutside = !Attic && Outside;
    music->InHouse = !Attic && !Outside;
}

void TriggerBackgroundNoise::reflect(Reflector<TriggerBackgroundNoise>& r) {
    using T = TriggerBackgroundNoise;
    r.field("BGManager_", &T::BGManager_).field("Attic", &T::Attic).field("Outside", &T::Outside);
    r.field("Inside", &T::Inside);
}
ORV_COMPONENT(TriggerBackgroundNoise);

}  // namespace orv
