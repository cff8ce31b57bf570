/*
 * Keeps the under-furniture flag set while the player is in the trigger, and on entry writes one
 * fixed point into both enemies' PlayerPos.
 */
#include "player/HideFix.h"

#include "engine/physics/Collider.h"
#include "game/PlayerStatus.h"
#include "player/HidingRules.h"

namespace orv {

using hiding::Watcher;

void HideFix::onTriggerEnter(Collider& other) {
    orv::PlayerStatus* status = PlayerStatus.get();
    if (!status || !other.object().compareTag("Player")) return;
    status->HidingUnderThings = true;
    for (const Ref<SceneObject>* enemy : {&Orvella, &Grandpa}) {
        Watcher w = Watcher::fromEnemy(enemy->get());
        // The point is told whether or not the enemy sees the player; only the lost-sight rule
        // after it depends on the eyes.
        if (PosFixPlayerOn) w.tellPosition(PosFixPlayerOn->position());
        w.lostSightRule();
    }
}

void HideFix::onTriggerExit(Collider& other) {
    orv::PlayerStatus* status = PlayerStatus.get();
    if (!status || !other.object().compareTag("Player")) return;
    status->HidingUnderThings = false;
    // PlayerPos keeps the told point; just the lost mark is taken back.
    for (const Ref<SceneObject>* enemy : {&Orvella, &Grandpa}) Watcher::fromEnemy(enemy->get()).clearUnseen();
}

void HideFix::reflect(Reflector<HideFix>& r) {
    r.field("PlayerStatus", &HideFix::PlayerStatus).field("PosFixPlayerOn", &HideFix::PosFixPlayerOn);
    r.field("Orvella", &HideFix::Orvella).field("Grandpa", &HideFix::Grandpa);
}
ORV_COMPONENT(HideFix);

}  // namespace orv
