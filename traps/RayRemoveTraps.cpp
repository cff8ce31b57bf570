/*
 * Each update() casts one ray and offers what it hits to aimedAtTrap(), then to aimedAtWeb(). The
 * one that accepts it shows the button and returns true, which ends the frame. If neither does, or
 * the game is paused or the player busy, the progress, the press and the button are all reset.
 * ValueClock counts up for bear traps alone, and a full count leads to removeTrap(), which frees
 * the player.
 */
#include "traps/RayRemoveTraps.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/Paused.h"
#include "game/PlayerStatus.h"
#include "game/SettingsKeys.h"
#include "game/Show.h"
#include "interaction/HoldUI_Trap.h"
#include "player/Collaborators.h"
#include "player/FallingHolder.h"
#include "player/MobileFPS.h"
#include "player/ScreenEffects.h"

namespace orv {

void RayRemoveTraps::start() {
    if (!Player) Player = scene().findIncludingInactive("Player");
    // With ScreenEffects_ already set the condition is null, so the search is skipped.
    if (SceneObject* effects = ScreenEffects_ ? nullptr : scene().findIncludingInactive("ScreenEffects"))
        ScreenEffects_ = effects->get<ScreenEffects>();
    if (!PlayerStatus_) PlayerStatus_ = scene().findComponent<PlayerStatus>(true);
}

void RayRemoveTraps::update() {
    // Drawn before the ray is handled, so the ring shows the progress reached by the previous
    // frame.
    if (Image* ring = FillBar.get()) ring->fillAmount = ValueClock;
    // The ray starts inside the player's own capsule, which it must not stop at.
    static const LayerMask mask = defaultRaycastLayers() & ~layers::mask({"Player"});
    auto hit = Physics::raycast(world(), object().position(), object().forward(), RaycastDis, mask,
                                QueryTriggers::Ignore);
    // The pause and busy tests have to come first, because the aimedAt calls themselves show the
    // button and add progress.
    if (hit && !Paused::IsPaused && !playerBusy() && (aimedAtTrap(*hit->object) || aimedAtWeb(*hit->object))) return;
    ValueClock = 0;
    if (HTrap) HTrap->RotPress = false;
    setShown(TrapRemoval, false);
}

// Any armed trap in view comes apart, not only the one that holds the player.
bool RayRemoveTraps::aimedAtTrap(SceneObject& hit) {
    if (!hit.compareTag("BearTrapActivated") || !Trapped) return false;
    setShown(TrapRemoval, true);
    if (!held()) {
        ValueClock = 0;
        return true;
    }
    // At the default 0.2, a frame of 0.02 s adds 0.004, so 250 such frames fill the ring.
    ValueClock += SpeedRev * time().deltaTime;
    if (ValueClock >= 1) removeTrap(hit);
    return true;
}

bool RayRemoveTraps::aimedAtWeb(SceneObject& hit) {
    if (hit.name() != "WebTrap") return false;
    const Animation* web = hit.get<Animation>();
    // A web whose animation is playing is refused, and update() then hides the button as if
    // nothing were in view.
    if (web && web->isPlaying()) return false;
    setShown(TrapRemoval, true);
    if (held()) collab::call(&hit, "WebLogic", "RemoveAttempt");
    else ValueClock = 0;
    return true;
}

void RayRemoveTraps::removeTrap(SceneObject& trap) {
    const bool nightmare = world().settings().readInt(keys::Textures) == 1;
    // Played before destroy(), since the sound needs the trap's position.
    if (const auto& clip = nightmare ? KillTrapNM : KillTrap) playClipAtPoint(world(), clip, trap.position());
    Trapped = false;
    scene().destroy(&trap);
    if (ScreenEffects* effects = ScreenEffects_.get()) effects->Hurt = false;
    if (auto* fps = Player ? Player->get<MobileFPS>() : nullptr) fps->AbleToMove = true;
}

// The on-screen button; on the desktop and the controller, the interact key held.
bool RayRemoveTraps::held() const { return (HTrap && HTrap->RotPress) || world().input.key("E"); }

bool RayRemoveTraps::playerBusy() const {
    const FallingHolder* fall = Player ? Player->get<FallingHolder>() : nullptr;
    return (fall && fall->isFalling) || (PlayerStatus_ && PlayerStatus_->IsJumpscared);
}

void RayRemoveTraps::reflect(Reflector<RayRemoveTraps>& r) {
    using R = RayRemoveTraps;
    r.field("Trapped", &R::Trapped).field("RaycastDis", &R::RaycastDis).field("ValueClock", &R::ValueClock);
    r.field("SpeedRev", &R::SpeedRev).field("FillBar", &R::FillBar).field("TrapRemoval", &R::TrapRemoval);
    r.field("HTrap", &R::HTrap).field("KillTrap", &R::KillTrap).field("KillTrapNM", &R::KillTrapNM);
    // ScreenEffects and PlayerStatus are reflected without the underscore that keeps the members
    // apart from their types.
    r.field("ScreenEffects", &R::ScreenEffects_).field("Player", &R::Player).field("PlayerStatus", &R::PlayerStatus_);
}
ORV_COMPONENT(RayRemoveTraps);

}  // namespace orv
