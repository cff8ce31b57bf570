/*
 * Keeps one flag on the shared player status in step with the player's entering and leaving this
 * trigger volume.
 */
#include "creatures/HideMomLogic.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/PlayerStatus.h"

namespace orv {

void HideMomLogic::start() {
    if (!PlayerStatus_) PlayerStatus_ = scene().findComponent<PlayerStatus>(true);
}

void HideMomLogic::onTriggerEnter(Collider& other) { setHidden(other, true); }
void HideMomLogic::onTriggerExit(Collider& other) { setHidden(other, false); }

// The flag is a bool, not a count, so the last enter or exit decides it.
void HideMomLogic::setHidden(Collider& other, bool hidden) {
    if (other.object().compareTag("Player") && PlayerStatus_) PlayerStatus_->HidingFromMom = hidden;
}

void HideMomLogic::reflect(Reflector<HideMomLogic>& r) { r.field("PlayerStatus", &HideMomLogic::PlayerStatus_); }
ORV_COMPONENT(HideMomLogic);

}  // namespace orv
