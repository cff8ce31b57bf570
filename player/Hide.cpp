/*
 * Raises hiding flags on the player status while an object tagged Player is in the trigger volume,
 * and passes the matching rules to the watchers of both enemies. The three kinds are independent
 * switches, so one volume can raise several flags, and leaving lowers the ones its own switches
 * name. Without a player status nothing happens, for the enemies either.
 */
#include "player/Hide.h"

#include "engine/physics/Collider.h"
#include "game/PlayerStatus.h"
#include "player/HidingRules.h"

namespace orv {

using hiding::Watcher;

void Hide::onTriggerEnter(Collider& other) {
    orv::PlayerStatus* status = PlayerStatus.get();
    if (!status || !other.object().compareTag("Player")) return;
    if (RegularHide) status->HidingFromHouseEnemy = true;
    if (UnderStuffHide) {
        status->HidingUnderThings = true;
        for (const Ref<SceneObject>* enemy : {&Orvella, &Grandpa}) {
            Watcher w = Watcher::fromEnemy(enemy->get());
            // The position is told before the rule runs, so the rule comes after the watcher has
            // the place of hiding.
            w.tellPosition(other.object().position());
            w.lostSightRule();
        }
    }
    if (ClosetHiding) {
        for (const Ref<SceneObject>* enemy : {&Orvella, &Grandpa}) {
            Watcher w = Watcher::fromEnemy(enemy->get());
            w.lostSightRule();
            w.closetRule();
        }
        // Raised after both enemies' rules have run, unlike HidingUnderThings, which is raised
        // before them.
        status->HidingInClosets = true;
    }
}

void Hide::onTriggerExit(Collider& other) {
    orv::PlayerStatus* status = PlayerStatus.get();
    if (!status || !other.object().compareTag("Player")) return;
    if (RegularHide) status->HidingFromHouseEnemy = false;
    if (UnderStuffHide) status->HidingUnderThings = false;
    if (ClosetHiding) status->HidingInClosets = false;
    hiding::forBoth(Orvella, Grandpa, &Watcher::forget);
}

void Hide::reflect(Reflector<Hide>& r) {
    r.field("PlayerStatus", &Hide::PlayerStatus).field("RegularHide", &Hide::RegularHide);
    r.field("UnderStuffHide", &Hide::UnderStuffHide).field("ClosetHiding", &Hide::ClosetHiding);
    r.field("Orvella", &Hide::Orvella).field("Grandpa", &Hide::Grandpa);
}
ORV_COMPONENT(Hide);

}  // namespace orv
