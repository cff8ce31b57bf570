/*
 * Waits for the player to enter its volume, then shows three objects and removes itself, with
 * start filling the references that were left unset.
 */
#include "creatures/MomActivation.h"

#include "atmosphere/BGManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/Show.h"

namespace orv {

void MomActivation::start() {
    if (!MomSpider) MomSpider = scene().findIncludingInactive("MomSpider");
    if (!MomAppearS) MomAppearS = scene().findIncludingInactive("MomAppearS");
    if (!MusicCellar)
        if (BGManager* music = scene().findComponent<BGManager>(true); music && music->CellarMusic)
            MusicCellar = &music->CellarMusic->object();
}

void MomActivation::onTriggerEnter(Collider& other) {
    // The isDestroying check turns away a second entry that comes once the removal has been asked
    // for.
    if (!other.object().compareTag("Player") || isDestroying()) return;
    setShown(MomSpider, true);
    setShown(MomAppearS, true);
    setShown(MusicCellar, true);
    // Passes the component, not its object, to be destroyed.
    scene().destroy(this);
}

void MomActivation::reflect(Reflector<MomActivation>& r) {
    r.field("MomSpider", &MomActivation::MomSpider).field("MomAppearS", &MomActivation::MomAppearS);
    r.field("MusicCellar", &MomActivation::MusicCellar);
}
ORV_COMPONENT(MomActivation);

}  // namespace orv
