/*
 * Ends the hidden state while the player's collider is in the trigger. The stay event also covers
 * Hid being set with the player already inside, and clearing Hid first makes later stay events
 * return at once.
 */
#include "player/ClosetUnhid.h"

#include "engine/physics/Collider.h"
#include "game/PlayerStatus.h"
#include "player/HidingRules.h"

namespace orv {

void ClosetUnhid::onTriggerStay(Collider& other) {
    if (!Hid || !other.object().compareTag("Player")) return;
    Hid = false;
    if (PlayerStatus) PlayerStatus->HidingInClosets = false;
    hiding::forBoth(Orvella, Grandpa, &hiding::Watcher::forget);
}

void ClosetUnhid::reflect(Reflector<ClosetUnhid>& r) {
    r.field("PlayerStatus", &ClosetUnhid::PlayerStatus).field("Orvella", &ClosetUnhid::Orvella);
    r.field("Grandpa", &ClosetUnhid::Grandpa).field("Hid", &ClosetUnhid::Hid);
}
ORV_COMPONENT(ClosetUnhid);

}  // namespace orv
