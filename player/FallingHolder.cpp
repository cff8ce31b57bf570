/*
 * Adds up air time frame by frame and, once the controller is grounded, compares it with FallMega,
 * FallDurationHold and FallChecker in that order. endFall clears the count, so a landing is not
 * judged again on the next grounded frame. hardLanding takes movement away and starts LandingEnd,
 * which gives it back after the clip and clears isLanding and Damaged a little later; while
 * isLanding is set no air time is added.
 */
#include "player/FallingHolder.h"

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "player/Collaborators.h"
#include "player/CrouchHolder.h"
#include "player/MobileFPS.h"

namespace orv {

namespace {
constexpr const char* landClip = "playerLandBad";
}

void FallingHolder::update() {
    // At 4 per second this is passed after 0.125 s in the air, so a very short drop makes no wind.
    // On a landing frame the volume may be raised here once more, and endFall silences it further
    // down.
    if (DurateCan > 0.5f) {
        if (Falling) Falling->volume = 0.25f;
        CanFallSound = true;
    }
    CharacterController* cc = ch.get();
    if (!cc) return;
    float dt = time().deltaTime;
    if (!cc->isGrounded()) {
        if (!isLanding) {
            isFalling = true;
            // At the default Speed of 0.3 a duration of 1 takes about 3.3 s in the air, and 3.5
            // about 11.7 s.
            fallDuration += Speed * dt;
            DurateCan += 4 * dt;
            if (fallDuration > FallMega && !DeathFall && !Damaged) hardLanding();
        }
    } else {
        DurateCan = 0;
        // Tested from the highest threshold down. With the defaults 3.5, 1 and 1, a duration of 2
        // is a hard landing and 0.8 does nothing; the small landing needs FallDurationHold above
        // FallChecker, as with 2 and 1, where 1.5 falls between them.
        if (fallDuration > FallMega) {
            if (DeathFall) {
                // Clears the duration, so that the next grounded frame does not call the death
                // again.
                endFall();
                collab::call(playerStatus(), "PlayerStatus", "NormalDeath");
                collab::call(playerStatus(), "PlayerStatus", "DamageFeet");
            }
            // Otherwise the hard landing was done in the air.
        } else if (fallDuration > FallDurationHold) {
            if (!Damaged) hardLanding();
        } else if (fallDuration > FallChecker) {
            standUp();
            if (LandTiny) LandTiny->play();
            endFall();
        } else {
            endFall();
        }
    }
    // Repeated on each frame of the landing, because StopCrouch does nothing while a crouch clip
    // still runs. Once it has taken effect isCrouching is false, and further calls have no effect.
    if (isLanding) standUp();
}

void FallingHolder::hardLanding() {
    Damaged = true;
    isLanding = true;
    CanCamSmooth = true;
    MobileFPS* fps = FPS.get();
    if (fps) fps->ReserRotation();
    if (LandSound) LandSound->setActive(true);
    endFall();
    if (fps) fps->isAllowedToMove = false;
    if (playerAnimation) playerAnimation->play(landClip);
    standUp();
    // Da can start a hard landing while another is under way. The earlier sequence would then give
    // movement back too soon, so it is stopped.
    stopSequence(landingEnd_);
    landingEnd_ = startSequence(LandingEnd());
    DurateCan = 0;
    if (world().settings().readInt("Diff") == 4) collab::call(interactionRay(), "PickRay", "CheckItemDropping");
}

Sequence FallingHolder::LandingEnd() {
    // Without playerAnimation the wait is 0, and movement comes back without the length of a clip.
    co_await wait(playerAnimation ? playerAnimation->getClipLength(landClip) : 0);
    if (LandSound) LandSound->setActive(false);
    MobileFPS* fps = FPS.get();
    if (fps) {
        fps->isAllowedToMove = true;
        fps->ResetRotation();
    }
    fallDuration = 0;
    if (fps) fps->CanFade = false;
    CanCamSmooth = false;
    co_await wait(0.2);
    // Presses made while the player lay on the floor do not count.
    collab::write(interactionRay(), "PickRay", "buttonClicked", false);
    collab::write(interactionRay(), "PickRay", "buttonClicked2", false);
    collab::write(doorRay(), "DoorRay", "buttonClicked", false);
    // Cleared only after the second wait, so for 0.2 s after movement returns no air time is
    // counted yet.
    Damaged = false;
    isLanding = false;
}

// Ends the count and the wind only; isLanding and Damaged are left to the hard landing.
void FallingHolder::endFall() {
    isFalling = false;
    if (Falling) Falling->volume = 0;
    CanFallSound = false;
    fallDuration = 0;
}

void FallingHolder::standUp() {
    CrouchHolder* crouch = get<CrouchHolder>();
    if (crouch && crouch->isCrouching) crouch->StopCrouch();
}

// Forces a hard landing whatever the air time, even when Damaged is already set, since hardLanding
// does not check it.
void FallingHolder::Da() {
    Damaged = true;
    hardLanding();
    DurateCan = 0;
    isFalling = false;
}

void FallingHolder::TestStop() {
    if (LandSound) LandSound->setActive(false);
    MobileFPS* fps = FPS.get();
    if (fps) fps->ResetRotation();
    Damaged = false;
    isLanding = false;
    fallDuration = 0;
    if (fps) fps->CanFade = false;
}

void FallingHolder::CheckForLanding() {
    LayerMask mask = defaultRaycastLayers() & ~layers::mask({"Player"});
    // Probes straight down from the object's position over groundCheckDis. The Player layer is
    // left out so that the ray does not hit the player's own body, and a hit makes a hard landing
    // however short the fall was.
    if (!Damaged && Physics::raycast(world(), object().position(), vec3(0, -1, 0), groundCheckDis, mask,
                                     QueryTriggers::Ignore))
        hardLanding();
}

SceneObject* FallingHolder::interactionRay() const { return Ray1 ? Ray1.get() : scene().find("PickRay"); }
// Found by its component type, where the interaction ray is looked up as the object PickRay.
// Neither result is stored, so an unset Ref means a new search at each call.
SceneObject* FallingHolder::doorRay() const { return Ray2 ? Ray2.get() : collab::holderOf(scene(), "DoorRay"); }
SceneObject* FallingHolder::playerStatus() const {
    return PlayerStatus ? PlayerStatus.get() : scene().find("PlayerManage");
}

void FallingHolder::reflect(Reflector<FallingHolder>& r) {
    r.field("ch", &FallingHolder::ch).field("playerAnimation", &FallingHolder::playerAnimation);
    r.field("fallDuration", &FallingHolder::fallDuration).field("Speed", &FallingHolder::Speed);
    r.field("FallChecker", &FallingHolder::FallChecker).field("FallDurationHold", &FallingHolder::FallDurationHold);
    r.field("FallMega", &FallingHolder::FallMega).field("DurateCan", &FallingHolder::DurateCan);
    r.field("Falling", &FallingHolder::Falling).field("LandTiny", &FallingHolder::LandTiny);
    r.field("LandSound", &FallingHolder::LandSound).field("FPS", &FallingHolder::FPS);
    r.field("isFalling", &FallingHolder::isFalling).field("isLanding", &FallingHolder::isLanding);
    r.field("Damaged", &FallingHolder::Damaged).field("DeathFall", &FallingHolder::DeathFall);
    r.field("CanFallSound", &FallingHolder::CanFallSound).field("CanCamSmooth", &FallingHolder::CanCamSmooth);
    r.field("Ray1", &FallingHolder::Ray1).field("Ray2", &FallingHolder::Ray2);
    r.field("PlayerStatus", &FallingHolder::PlayerStatus).field("groundCheckDis", &FallingHolder::groundCheckDis);
    r.op("Da", &FallingHolder::Da).op("TestStop", &FallingHolder::TestStop);
    r.op("CheckForLanding", &FallingHolder::CheckForLanding);
}
ORV_COMPONENT(FallingHolder);

}  // namespace orv
