/*
 * Turns standing in a closet's trigger into a single hiding event: Hid on the linked ClosetUnhid
 * latches it, so the enemies' sight is judged once on entry and not again on later stay calls.
 */
#include "player/HideCloset.h"

#include "engine/physics/Collider.h"
#include "game/PlayerStatus.h"
#include "player/ClosetUnhid.h"
#include "player/HidingRules.h"

namespace orv {

using hiding::Watcher;

void HideCloset::onTriggerStay(Collider& other) {
    ClosetUnhid* unhid = UnHidScript.get();
    if (!unhid || unhid->Hid || !other.object().compareTag("Player")) return;
    unhid->Hid = true;
    for (const Ref<SceneObject>* enemy : {&Orvella, &Grandpa}) {
        // A missing enemy gives an empty Watcher, whose rules do nothing.
        Watcher w = Watcher::fromEnemy(enemy->get());
        w.lostSightRule();
        w.closetRule();
    }
    if (PlayerStatus) PlayerStatus->HidingInClosets = true;
}

void HideCloset::reflect(Reflector<HideCloset>& r) {
    r.field("PlayerStatus", &HideCloset::PlayerStatus).field("Orvella", &HideCloset::Orvella);
    r.field("Grandpa", &HideCloset::Grandpa).field("UnHidScript", &HideCloset::UnHidScript);
}
ORV_COMPONENT(HideCloset);

}  // namespace orv
