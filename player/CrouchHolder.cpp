/*
 * Runs crouching as a toggle guarded by Starter: a crouch or stand-up clears it and starts a clip
 * together with a timed sequence, which sets it again once the clip's length has passed. Each
 * update handles the key and the buttons first and refreshes the ceiling and floor results
 * afterwards, so a press is judged by the ceiling result of the update before. lateUpdate fits the
 * capsule to the height of the camera pivot, measured against the pose that start recorded, so the
 * player has to be standing when start runs.
 */
#include "player/CrouchHolder.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Selectable.h"
#include "game/Paused.h"
#include "player/FallingHolder.h"
#include "player/FootStep.h"
#include "player/MobileFPS.h"

namespace orv {

namespace {

constexpr const char* downClip = "PlayerHukarSig";
constexpr const char* upClip = "PlayerReserSig";

// What the ceiling and floor tests see: everything but the player's own capsule.
LayerMask obstacleLayers() {
    // Built on the first call and kept for the rest of the run.
    static const LayerMask mask = defaultRaycastLayers() & ~layers::mask({"Player"});
    return mask;
}

void show(const Ref<SceneObject>& o, bool shown) {
    if (o) o->setActive(shown);
}

void pressable(const Ref<SceneObject>& o, bool on) {
    if (Button* b = o ? o->get<Button>() : nullptr) b->interactable = on;
}

}  // namespace

void CrouchHolder::start() {
    for (const Ref<SceneObject>& o : {CrouchB, StandB})
        if (Button* b = o ? o->get<Button>() : nullptr)
            b->onClick.addListener([self = Ref<CrouchHolder>(this)] {
                // The listener holds a Ref instead of a bare this, and a click that finds the
                // component gone does nothing.
                if (CrouchHolder* c = self.get()) c->CrouchAttempt();
            });
    CharacterController* cc = FPS2 ? FPS2->characterController.get() : nullptr;
    if (cc && Anim) {
        standingHeight_ = cc->height;
        standingPivot_ = Anim->object().localPosition().y;
        // The bottom of the capsule relative to the controller: a height of 2 around a centre at 0
        // gives -1. lateUpdate keeps this value fixed.
        feet_ = cc->center.y - cc->height / 2;
    }
}

void CrouchHolder::update() {
    FallingHolder* fall = HolderF.get();
    bool inAir = fall && (fall->isLanding || fall->isFalling);
    // In these states the C key is not read either. The two tests at the end still run, so IsBelow
    // and the footsteps' floor stay current.
    if (inAir || Disabled || Paused::IsPaused) {
        show(CrouchLogic, false);
    } else {
        show(CrouchLogic, true);
        if (world().input.keyDown("C") && Starter) CrouchAttempt();
        showButtons();
    }
    testCeiling();
    testFloor();
}

void CrouchHolder::lateUpdate() {
    CharacterController* cc = FPS2 ? FPS2->characterController.get() : nullptr;
    if (!cc || !Anim) return;
    float lowered = standingPivot_ - Anim->object().localPosition().y;
    // With a standing height of 2 and a radius of 0.3, a pivot lowered by 0.8 gives 1.2, while one
    // lowered by 1.6 would give 0.4 and is held at 0.6, the least a capsule of that radius can
    // have. clamp needs its lower bound not to exceed the upper, so standingHeight_ must be at
    // least twice the radius.
    float height = std::clamp(standingHeight_ - lowered, 2 * cc->radius, standingHeight_);
    cc->height = height;
    // Half the height above the feet: with feet_ at -1 and a height of 1.2 the centre goes to
    // -0.4, and the bottom stays at -1.
    cc->center.y = feet_ + height / 2;
}

void CrouchHolder::showButtons() {
    if (!Starter) {
        show(CrouchB, false);
        pressable(CrouchB, false);
        show(StandB, false);
        pressable(StandB, false);
    } else if (!IsCrouched) {
        show(CrouchB, true);
        pressable(CrouchB, true);
        show(StandB, false);
    } else {
        show(StandB, true);
        // Under a low ceiling the stand button stays in view but cannot be pressed.
        pressable(StandB, !IsBelow);
        show(CrouchB, false);
    }
}

void CrouchHolder::testCeiling() {
    if (!UpCheck) return;
    vec3 from = UpCheck->position();
    auto cast = [&](float radius) {
        return Physics::sphereCast(world(), from, radius, math::up, 1, obstacleLayers(), QueryTriggers::Ignore)
            .has_value();
    };
    // One hit is enough. The second sphere is half as large again as its field says: the default
    // 0.5 is cast as 0.75.
    IsBelow = cast(RadiusSphere) || cast(RadiusSphere2 * 1.5f);
}

void CrouchHolder::testFloor() {
    if (!checkGround) return;
    auto hit = Physics::raycast(world(), checkGround->position(), -math::up, 1, obstacleLayers());
    // With no ground in reach the footsteps keep the last floor found, and so they do on a tag not
    // listed below.
    if (!hit) return;
    const std::string& tag = hit->object->tag();
    if (tag == "grus") WhichFloor(true, false, false);
    else if (tag == "golv" || tag == "Noice") WhichFloor(false, true, false);
    else if (tag == "water") WhichFloor(false, false, true);
}

void CrouchHolder::CrouchAttempt() {
    if (IsCrouched) {
        if (Starter && !IsBelow) {
            StopCrouch();
            IsCrouched = false;
        }
    } else if (Starter) {
        StartCrouch();
        // StartCrouch sets isCrouching and the flag on FPS2 but not this one, so the toggle state
        // is set here.
        IsCrouched = true;
    }
}

void CrouchHolder::StartCrouch() {
    if (!Starter) return;
    Starter = false;
    if (Hold && C) Hold->playOneShot(C);
    isCrouching = true;
    if (Anim) Anim->play(downClip);
    releaseAfter(downClip);
    if (FPS2) FPS2->IsCrouched = true;
}

void CrouchHolder::StopCrouch() {
    if (Starter) standUp(1);
}

// Goes round the Starter check in StopCrouch, so it also works in the middle of a crouch clip, and
// plays the stand-up at one and a half times the speed.
void CrouchHolder::CrouchStopJumpscare() { standUp(1.5f); }

void CrouchHolder::standUp(float speed) {
    IsCrouched = false;
    if (Hold && S) Hold->playOneShot(S);
    isCrouching = false;
    Starter = false;
    if (Anim) {
        // Set on each stand-up, so that a plain one puts the speed back to 1 after a faster one.
        if (AnimationState* s = Anim->state(upClip)) s->speed = speed;
        Anim->play(upClip);
    }
    releaseAfter(upClip);
    if (FPS2) FPS2->IsCrouched = false;
}

void CrouchHolder::releaseAfter(const char* clip) {
    // A release still pending from the clip before would set Starter in the middle of the new
    // clip, so it is stopped first. Without Anim the new wait is 0.
    stopSequence(release_);
    release_ = startSequence(ReleaseStarter(Anim ? Anim->getClipLength(clip) : 0));
}

Sequence CrouchHolder::ReleaseStarter(float seconds) {
    co_await wait(seconds);
    Starter = true;
}

void CrouchHolder::WhichFloor(bool outside, bool house, bool water) {
    if (FootStep* steps = StepsHold.get()) {
        steps->Outside = outside;
        steps->House = house;
        steps->Water = water;
    }
}

void CrouchHolder::reflect(Reflector<CrouchHolder>& r) {
    r.field("Anim", &CrouchHolder::Anim).field("C", &CrouchHolder::C).field("S", &CrouchHolder::S);
    r.field("Hold", &CrouchHolder::Hold).field("isCrouching", &CrouchHolder::isCrouching);
    r.field("IsCrouched", &CrouchHolder::IsCrouched).field("Starter", &CrouchHolder::Starter);
    r.field("FPS2", &CrouchHolder::FPS2).field("UpCheck", &CrouchHolder::UpCheck);
    r.field("RadiusSphere", &CrouchHolder::RadiusSphere).field("RadiusSphere2", &CrouchHolder::RadiusSphere2);
    r.field("IsBelow", &CrouchHolder::IsBelow).field("checkGround", &CrouchHolder::checkGround);
    r.field("Disabled", &CrouchHolder::Disabled).field("HolderF", &CrouchHolder::HolderF);
    r.field("StepsHold", &CrouchHolder::StepsHold).field("CrouchLogic", &CrouchHolder::CrouchLogic);
    r.field("CrouchB", &CrouchHolder::CrouchB).field("StandB", &CrouchHolder::StandB);
    r.op("CrouchAttempt", &CrouchHolder::CrouchAttempt).op("StartCrouch", &CrouchHolder::StartCrouch);
    r.op("StopCrouch", &CrouchHolder::StopCrouch).op("CrouchStopJumpscare", &CrouchHolder::CrouchStopJumpscare);
}
ORV_COMPONENT(CrouchHolder);

}  // namespace orv
