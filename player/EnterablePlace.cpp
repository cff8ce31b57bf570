/*
 * Moves the player in and out of a place for the classes derived from it, which supply the inside
 * and near flags and the status flag. The trigger handlers keep near up to date, allowed combines
 * it with the catch, death and crouch states, and a press by key or button then ends in enter or
 * leave. inside is raised before the player is deactivated and lowered last on the way out, so a
 * trigger exit in between does not clear near.
 */
#include "player/EnterablePlace.h"

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/Paused.h"
#include "game/PlayerStatus.h"
#include "game/Show.h"
#include "interaction/PickRay.h"
#include "player/Collaborators.h"
#include "player/CrouchHolder.h"
#include "player/HidingRules.h"
#include "player/Joystick.h"
#include "player/MobileFPS.h"

namespace orv {

namespace {
constexpr float pressAgainAfter = 0.9f;  // seconds between two presses that count
}

void EnterablePlace::update() {
    float dt = time().deltaTime;
    // The timer stops once it reaches MaxAgain. With the default 2, presses count again after 0.9
    // s but the button's picture returns only at 2 s; MaxAgain has to stay above 0.9, or the timer
    // may stop before a press can count.
    if (TimerAgain < MaxAgain) TimerAgain += dt;
    if (Image* button = ButtonSprite.get()) {
        button->setEnabled(TimerAgain >= MaxAgain);
        button->sprite = inside() ? OutSprite : InSprite;
    }
    // Runs before the allowed check, so it also runs while the player is far away.
    perFrame();

    SceneObject* buttonObject = ButtonSprite ? &ButtonSprite->object() : nullptr;
    if (!allowed()) {
        if (buttonObject) buttonObject->setActive(false);
        return;
    }
    if (buttonObject) buttonObject->setActive(true);
    if (world().input.keyUp("R") && TimerAgain > pressAgainAfter && !Paused::IsPaused) {
        if (inside()) leave(false);
        else enter(false, false);
    }
}

// Near, nobody catching or dead, no crouch or stand-up under way.
bool EnterablePlace::allowed() const {
    // near() returns a reference because the trigger handlers write through it, and so it is not
    // const; here it is only read.
    if (!const_cast<EnterablePlace*>(this)->near()) return false;
    const orv::PlayerStatus* status = StatusPL.get();
    if (status && (status->IsJumpscared || status->Killed)) return false;
    const CrouchHolder* crouch = Player ? Player->get<CrouchHolder>() : nullptr;
    if (crouch && !crouch->Starter) return false;
    return usable();
}

void EnterablePlace::toggleFromButton(bool resetJoystickOnEnter, bool resetJoystickOnLeave) {
    // The same limits as for the key in update: at exactly 0.9 s neither counts yet.
    if (!allowed() || TimerAgain <= pressAgainAfter || Paused::IsPaused) return;
    if (inside()) leave(resetJoystickOnLeave);
    else enter(true, resetJoystickOnEnter);
}

void EnterablePlace::enter(bool fromButton, bool resetJoystick) {
    // Both rules run before the body is deactivated and moved, while the player still stands
    // outside the place.
    hiding::Watcher::fromEyes(OrvellaEye.get()).seeingRule();
    hiding::Watcher::fromEyes(GrandpaEye.get()).seeingRule();
    SceneObject* player = Player.get();
    CrouchHolder* crouch = player ? player->get<CrouchHolder>() : nullptr;
    if (fromButton && crouch) crouch->Starter = true;
    if (PickRay* ray = RayP.get()) setShown(ray->T_HighlightItem, false);
    inside() = true;  // first: the body leaving the world is not the player walking away
    if (player) {
        player->setActive(false);
        if (auto* fps = player->get<MobileFPS>()) {
            fps->ResetRotation();
            if (resetJoystick && fps->movementJoystick) fps->movementJoystick->ResetJoystick();
        }
        // Without PlayerNewPos the inactive body stays where the player stood.
        if (PlayerNewPos) player->setPositionAndRotation(PlayerNewPos->position(), PlayerNewPos->rotation());
    }
    setStatusFlag(true);
    if (Canvas) Canvas->setEnabled(false);
    handFollows(CamHand.get());
    TimerAgain = 0;
    setShown(CamInside, true);
    if (Audio && GetIn) Audio->playOneShot(GetIn);
}

void EnterablePlace::leave(bool resetJoystick) {
    // Runs while inside() is still true and before the player is moved or activated.
    beforeLeaving();
    SceneObject* player = Player.get();
    if (player) {
        // Out beside the place, which may have moved meanwhile (the car).
        if (SceneObject* out = PlayerOutPos ? PlayerOutPos.get() : PlayerNewPos.get())
            player->setPositionAndRotation(out->position(), out->rotation());
        // Activated only after the move, so the body comes back into the world at the exit and not
        // inside the furniture.
        player->setActive(true);
    }
    handFollows(OriginalCam.get());
    TimerAgain = 0;
    setStatusFlag(false);
    if (Canvas) Canvas->setEnabled(true);
    if (auto* fps = player ? player->get<MobileFPS>() : nullptr)
        if (resetJoystick && fps->movementJoystick) fps->movementJoystick->ResetJoystick();
    // StopCrouch acts only while Starter is set, and then clears it. allowed therefore refuses the
    // place until the stand-up clip has run its length, in addition to the wait between presses.
    if (auto* crouch = player ? player->get<CrouchHolder>() : nullptr) crouch->StopCrouch();
    setShown(CamInside, false);
    if (Audio && GetOut) Audio->playOneShot(GetOut);
    inside() = false;
}

// The held item's rig follows the camera the player sees through.
void EnterablePlace::handFollows(SceneObject* head) {
    // Without a head the rig keeps following the camera it had.
    if (!Handheld || !head) return;
    collab::write(Handheld.get(), "FollowHand", "Head", Json{{"ref", head->path()}});
}

bool EnterablePlace::isPlayer(const Collider& other) const { return other.object().compareTag("Player"); }

void EnterablePlace::onTriggerEnter(Collider& other) {
    // nearWhileStaying decides which of the two handlers may raise near: this one does it once on
    // entry, the one below again and again while the player is in the volume, even after near has
    // been cleared.
    if (isPlayer(other) && !nearWhileStaying()) near() = true;
}

void EnterablePlace::onTriggerStay(Collider& other) {
    if (isPlayer(other) && nearWhileStaying()) near() = true;
}

// The player's body leaves the world as they get in: that is not leaving the place.
void EnterablePlace::onTriggerExit(Collider& other) {
    if (isPlayer(other) && !inside()) near() = false;
}

void EnterablePlace::reflect(Reflector<EnterablePlace>& r) {
    using P = EnterablePlace;
    r.field("PlayerStatus", &P::PlayerStatus).field("StatusPL", &P::StatusPL);
    r.field("ButtonSprite", &P::ButtonSprite).field("InSprite", &P::InSprite).field("OutSprite", &P::OutSprite);
    r.field("Audio", &P::Audio).field("GetIn", &P::GetIn).field("GetOut", &P::GetOut);
    r.field("PlayerNewPos", &P::PlayerNewPos).field("PlayerOutPos", &P::PlayerOutPos).field("Player", &P::Player);
    r.field("OriginalCam", &P::OriginalCam).field("CamInside", &P::CamInside).field("CamHand", &P::CamHand);
    r.field("TimerAgain", &P::TimerAgain).field("MaxAgain", &P::MaxAgain);
    r.field("Handheld", &P::Handheld).field("Canvas", &P::Canvas).field("RayP", &P::RayP);
    r.field("OrvellaEye", &P::OrvellaEye).field("GrandpaEye", &P::GrandpaEye);
}

}  // namespace orv
