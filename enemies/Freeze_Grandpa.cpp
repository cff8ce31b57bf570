/*
 * Reuses the base doll's melt timer and landing trigger but replaces how it breaks: the whole
 * figure is hidden and separate ice pieces are switched on in its place.
 */
#include "enemies/Freeze_Grandpa.h"

#include "enemies/R_Grandpa.h"
#include "engine/core/Layers.h"
#include "game/Show.h"

namespace orv {

void Freeze_Grandpa::start() {
    EC = showGrandpasWeapon(scene(), Cane.get(), Shotgun.get());
    Freeze_Orvella::start();
}

void Freeze_Grandpa::breakApart() {
    // Sets Broke first, so a second landing does not run this again.
    playBreak();
    static const int itemLayer = *layers::index("Item");
    setShown(BodyOriginal, false);
    for (const Ref<SceneObject>& p : Parts) {
        SceneObject* part = p.get();
        if (!part) continue;
        part->setActive(true);
        part->setParent(nullptr);
        part->setLayer(itemLayer);
    }
    // Both weapons are moved, whichever one is showing; without armItem they keep their parent.
    for (SceneObject* weapon : {Shotgun.get(), Cane.get()})
        if (weapon && armItem) weapon->setParent(armItem.get());
    if (SceneObject* hat = Hat.get(); hat && Head) hat->setParent(Head.get());
    setShown(ImpactB, true);
}

void Freeze_Grandpa::reflect(Reflector<Freeze_Grandpa>& r) {
    using F = Freeze_Grandpa;
    r.inherit<Freeze_Orvella>();
    r.field("BodyOriginal", &F::BodyOriginal).field("EC", &F::EC).field("Cane", &F::Cane);
    r.field("Shotgun", &F::Shotgun).field("Hat", &F::Hat).field("Head", &F::Head).field("armItem", &F::armItem);
}
ORV_COMPONENT(Freeze_Grandpa);

}  // namespace orv
