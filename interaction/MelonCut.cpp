/*
 * Answers the blade's entry by spawning Noice, exchanging an active Melon for DeadMelon and hiding
 * CutArea.
 */
#include "interaction/MelonCut.h"

#include "engine/physics/Collider.h"
#include "game/Show.h"

namespace orv {

void MelonCut::onTriggerEnter(Collider& other) {
    if (other.object().name() != "GiljotinKlinga") return;
    if (!Noice.empty()) scene().instantiate(Noice, object().position(), object().rotation());
    // A melon already hidden is skipped, so the halves appear only in exchange for a whole one.
    if (Melon && Melon->activeSelf()) {
        Melon->setActive(false);
        setShown(DeadMelon, true);
    }
    setShown(CutArea, false);
}

void MelonCut::reflect(Reflector<MelonCut>& r) {
    r.field("Melon", &MelonCut::Melon).field("DeadMelon", &MelonCut::DeadMelon);
    r.field("Noice", &MelonCut::Noice).field("CutArea", &MelonCut::CutArea);
}

ORV_COMPONENT(MelonCut);

}  // namespace orv
