/*
 * Mixes the game scene's sound by moving volumes a little each frame, driven by zone and hunting
 * flags set from outside. Each update runs the chase tracks and the fan first, then the music beds
 * and ambiences if CanFade is set, and last stores the music toggle. The steps scale with the
 * frame time, so fades take the same time at different frame rates.
 */
#include "atmosphere/BGManager.h"

#include "engine/core/World.h"
#include "game/SettingsKeys.h"
#include "game/Show.h"
#include "player/WindowJumping.h"

namespace orv {

namespace {

// A rising source gains rate x dt while below its maximum (it may pass it by
// one step); a falling one loses it while above 0. Volumes stay in 0..1.
void rise(AudioSource* s, float max, float rate, float dt) {
    // At volume 0.79 with max 0.8, rate 2 and dt 0.02, the step of 0.04 ends at 0.83, and the next
    // call adds nothing.
    if (s && s->volume < max) s->volume = math::clamp01(s->volume + rate * dt);
}

void fall(AudioSource* s, float rate, float dt) {
    if (s && s->volume > 0) s->volume = math::clamp01(s->volume - rate * dt);
}

}  // namespace

void BGManager::start() {
    Toggle* toggle = Music.get();
    const int music = world().settings().readInt(keys::Music);
    // A stored value other than 0 or 1 leaves the toggle as the scene set it; the first update
    // then writes that state to the store.
    if (!toggle || (music != 0 && music != 1)) return;
    toggle->SetIsOn(music == 1);
    setShown(MusicG, music == 1);
}

void BGManager::update() {
    const float dt = time().deltaTime;
    chase(ChaseNormal.get(), OrvellaHunting, MaxOrvella, dt);
    chase(ChaseMom.get(), MomHunting, MaxMom, dt);
    // The fan is muted rather than faded, and like the chase tracks it does not wait for CanFade.
    if (FanNoise) FanNoise->mute = !InAttic;
    if (CanFade) {
        musicBeds(dt);
        ambience(dt);
    }
    musicToggle();
}

// Fades one chase track in while its hunt lasts and out afterwards. A hunt that resumes during the
// fade-out picks up from the current volume without restarting the track.
void BGManager::chase(AudioSource* source, bool hunting, float max, float dt) {
    if (!source) return;
    if (hunting) {
        rise(source, max, SpeedChaseFade, dt);
        if (!source->isPlaying()) source->play();
    } else {
        fall(source, SpeedChaseFade, dt);
        // The clamp in fall lands on exactly 0, so this equality test is met at the end of a fade.
        if (source->isPlaying() && source->volume == 0) source->stop();
    }
}

// Only one bed rises at a time. In the cellar the mom's hunt silences both beds; elsewhere a house
// hunt does so. OrvellaHunting has no effect on the beds while InCellar is set.
void BGManager::musicBeds(float dt) {
    AudioSource* house = HouseMusic.get();
    AudioSource* cellar = CellarMusic.get();
    if (!InCellar) {
        if (OrvellaHunting) fall(house, 0.4f * FadeBackBG, dt);
        else rise(house, MaxHouseMusic, MaxHouseMusic * FadeBackBG, dt);
        // Rises scale with the bed's maximum and falls do not. With the default values the house
        // bed climbs from 0 to 0.3 in about a second, but falls back at 0.4 a second, in 0.75 s.
        fall(cellar, 0.4f * FadeBackBG, dt);
    } else if (MomHunting) {
        fall(house, 0.4f * Speed, dt);
        fall(cellar, 0.4f * Speed, dt);
    } else {
        fall(house, 0.4f * FadeBackBG, dt);
        rise(cellar, MaxCellarMusic, MaxCellarMusic * FadeBackBG, dt);
    }
}

// Raises the ambience of the current zone and lowers the other three. Several zone flags may be
// set at once: with both InAttic and InHouse, the attic plays and the house fades.
void BGManager::ambience(float dt) {
    struct Zone {
        bool in;
        AudioSource* source;
        float max;
        bool outside;
    };
    // In order of precedence: the first zone the player is in wins.
    const Zone zones[] = {{InAttic, Attic.get(), MaxAttic, false},
                          {InHouse, House.get(), MaxHouse, false},
                          {InOutside, Outside.get(), MaxOutside, true},
                          {InCellar, Cellar.get(), MaxCellar, false}};
    const Zone* current = nullptr;
    for (const Zone& z : zones)
        if (z.in) {
            current = &z;
            break;
        }
    // With no zone flag set, the ambiences hold their volumes and WentOutside keeps its last
    // value.
    if (!current) return;
    for (const Zone& z : zones) {
        if (&z == current) rise(z.source, z.max, z.max * Speed, dt);
        else fall(z.source, 0.4f * Speed, dt);
    }
    if (WindowJumping* jump = WJ.get()) jump->WentOutside = current->outside;
}

void BGManager::musicToggle() {
    SettingsStore& store = world().settings();
    if (Toggle* toggle = Music.get()) {
        // Written from the toggle each frame, so the toggle overrides a value put under this key
        // elsewhere.
        store.writeInt(keys::Music, toggle->isOn ? 1 : 0);
        setShown(MusicG, toggle->isOn);
    }
    // Kept outside the toggle test so the store is saved even when Music is unset.
    store.save();
}

void BGManager::reflect(Reflector<BGManager>& r) {
    r.field("MusicG", &BGManager::MusicG)
        .field("Music", &BGManager::Music)
        .field("Attic", &BGManager::Attic)
        .field("Outside", &BGManager::Outside)
        .field("House", &BGManager::House)
        .field("Cellar", &BGManager::Cellar)
        .field("HouseMusic", &BGManager::HouseMusic)
        .field("CellarMusic", &BGManager::CellarMusic)
        .field("ChaseNormal", &BGManager::ChaseNormal)
        .field("ChaseMom", &BGManager::ChaseMom)
        .field("FanNoise", &BGManager::FanNoise)
        .field("WJ", &BGManager::WJ)
        .field("CanFade", &BGManager::CanFade)
        .field("InAttic", &BGManager::InAttic)
        .field("InHouse", &BGManager::InHouse)
        .field("InOutside", &BGManager::InOutside)
        .field("InCellar", &BGManager::InCellar)
        .field("OrvellaHunting", &BGManager::OrvellaHunting)
        .field("MomHunting", &BGManager::MomHunting)
        .field("Speed", &BGManager::Speed)
        .field("FadeBackBG", &BGManager::FadeBackBG)
        .field("SpeedChaseFade", &BGManager::SpeedChaseFade)
        .field("MaxOrvella", &BGManager::MaxOrvella)
        .field("MaxMom", &BGManager::MaxMom)
        .field("MaxHouse", &BGManager::MaxHouse)
        .field("MaxAttic", &BGManager::MaxAttic)
        .field("MaxOutside", &BGManager::MaxOutside)
        .field("MaxCellar", &BGManager::MaxCellar)
        .field("MaxHouseMusic", &BGManager::MaxHouseMusic)
        .field("MaxCellarMusic", &BGManager::MaxCellarMusic);
}

ORV_COMPONENT(BGManager);

}  // namespace orv
