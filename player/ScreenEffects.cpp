/*
 * Turns a few flags into smooth screen changes. Each update first writes the current values to the
 * profile and overlays, then moves them up or down by the flags, so a change shows one frame
 * later. FrozePlayer and FanHurt raise a flag and start a sequence that lowers it after a fixed
 * time; the fade out then follows from update alone. The sequence ids are kept so that a repeated
 * call replaces the running timer.
 */
#include "player/ScreenEffects.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "player/MobileFPS.h"

namespace orv {

namespace {
constexpr double freezeSeconds = 7;
constexpr double hurtSeconds = 4.5;
}  // namespace

void ScreenEffects::start() {
    if (!Profile) Profile = PostProcessProfile::shared(world());
    // The game scene keeps the player hidden until the first wake-up ends.
    if (!Player) Player = scene().findIncludingInactive("Player");
    // Needs the Player lookup above to have run, since the camera is taken from that player's
    // controller. References set beforehand are kept.
    if (!Camera && Player)
        if (MobileFPS* fps = Player->get<MobileFPS>(); fps && fps->playerCamera)
            Camera = fps->playerCamera->get<Animation>();
}

void ScreenEffects::update() {
    float dt = time().deltaTime;
    if (Profile) {
        Profile->chromaticAberration.intensity = Scare1;
        Profile->vignette.intensity = Scare2;
    }
    if (NormalSee) {
        // The check comes before the step, so a value can pass its maximum by up to one step. With
        // the defaults Scare1 takes about 0.53 s to reach 0.8 and about 8 s to fade again.
        if (Scare1 <= Max1) Scare1 += SpeedAppear * dt;
        if (Scare2 <= Max2) Scare2 += SpeedAppear * dt;
    } else {
        if (Scare1 >= 0) Scare1 -= SpeedGo * dt;
        if (Scare2 >= 0) Scare2 -= SpeedGo * dt;
    }
    if (BloodScreen1) BloodScreen1->color = vec4(1, 0, 1, Blood);
    if (FrostScreen) FrostScreen->color = vec4(1, 1, 1, FreezeVolume);
    // Both overlays share the fade speeds: with the defaults about 0.67 s from clear to full and 2
    // s back.
    if (Frozen) {
        if (FreezeVolume < 1) FreezeVolume += SpeedFadeUp * dt;
    } else if (FreezeVolume > 0) {
        FreezeVolume -= SpeedFadeDown * dt;
    }
    if (Hurt) {
        if (Blood < 1) Blood += SpeedFadeUp * dt;
    } else if (Blood > 0) {
        Blood -= SpeedFadeDown * dt;
    }
}

void ScreenEffects::FrozePlayer() {
    Frozen = true;
    setAbleToMove(false);
    // Without this the older timer would end the new freeze early. Frozen at 0 s and again at 5 s,
    // the player is released at 12 s, not at 7.
    stopSequence(unfreeze_);  // a new freeze starts the time again
    unfreeze_ = startSequence(Unfreeze());
}

Sequence ScreenEffects::Unfreeze() {
    co_await wait(freezeSeconds);
    Frozen = false;
    // The sound needs both the camera and the clip, but movement comes back without them.
    if (Camera && Unfrozen) playClipAtPoint(world(), Unfrozen, Camera->object().position());
    setAbleToMove(true);
}

void ScreenEffects::FanHurt() {
    stopSequence(hurt_);  // a new hurt starts the time again
    hurt_ = startSequence(HurtTimer());
    // The new timer clears this only after its 4.5 s wait, so setting it after the start is fine.
    Hurt = true;
    if (Camera) Camera->play("playerHurt");
}

Sequence ScreenEffects::HurtTimer() {
    co_await wait(hurtSeconds);
    Hurt = false;
}

void ScreenEffects::setAbleToMove(bool able) {
    // Without a player or controller the overlay still runs and movement is left as it is.
    if (MobileFPS* fps = Player ? Player->get<MobileFPS>() : nullptr) fps->AbleToMove = able;
}

void ScreenEffects::reflect(Reflector<ScreenEffects>& r) {
    r.field("BloodScreen1", &ScreenEffects::BloodScreen1).field("FrostScreen", &ScreenEffects::FrostScreen);
    r.field("BloodBitenScreen", &ScreenEffects::BloodBitenScreen).field("BloodScreenHit", &ScreenEffects::BloodScreenHit);
    r.field("BloodScreenGameover", &ScreenEffects::BloodScreenGameover);
    r.field("BloodScreenDay4", &ScreenEffects::BloodScreenDay4);
    r.field("Hurt", &ScreenEffects::Hurt).field("Blood", &ScreenEffects::Blood);
    r.field("Frozen", &ScreenEffects::Frozen).field("FreezeVolume", &ScreenEffects::FreezeVolume);
    r.field("Unfrozen", &ScreenEffects::Unfrozen);
    r.field("SpeedFadeUp", &ScreenEffects::SpeedFadeUp).field("SpeedFadeDown", &ScreenEffects::SpeedFadeDown);
    r.field("Profile", &ScreenEffects::Profile).field("NormalSee", &ScreenEffects::NormalSee);
    r.field("Scare1", &ScreenEffects::Scare1).field("Scare2", &ScreenEffects::Scare2);
    r.field("Max1", &ScreenEffects::Max1).field("Max2", &ScreenEffects::Max2);
    r.field("SpeedAppear", &ScreenEffects::SpeedAppear).field("SpeedGo", &ScreenEffects::SpeedGo);
    r.field("Camera", &ScreenEffects::Camera).field("Player", &ScreenEffects::Player);
    r.op("FrozePlayer", &ScreenEffects::FrozePlayer).op("FanHurt", &ScreenEffects::FanHurt);
}
ORV_COMPONENT(ScreenEffects);

}  // namespace orv
