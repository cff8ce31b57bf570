/*
 * Switches the game between play and a halted state, and keeps the volume and look sensitivity in
 * the settings store. update() turns Escape or a lost focus into PauseGame() or ResumeGame(),
 * which change the menu, the time scale, IsPaused and the pointer together. IsPaused is static, so
 * it outlives this component.
 */
#include "game/Paused.h"

#include "engine/audio/AudioService.h"
#include "engine/core/World.h"
#include "game/Controls.h"
#include "game/SettingsKeys.h"
#include "game/Show.h"

namespace orv {

void Paused::start() {
    SettingsStore& s = world().settings();
    applyControls(world());
    if (s.readInt(keys::SettingsSaved) == 0) {
        s.writeInt(keys::SettingsSaved, 1);
        s.save();
    }
    const float volume = s.readFloat(VolumeKey, keys::VolumeDefault);
    // Set without notifying, so that filling the slider does not run its handler; the direct
    // SetVolume() call below applies the stored value.
    if (Volume) Volume->setValueWithoutNotify(volume);
    SetVolume(volume);
    setShown(pauseMenu, false);
    if (SensSlider) SensSlider->setValueWithoutNotify(s.readFloat(keys::Sensitivity, keys::SensitivityDefault));
}

void Paused::update() {
    // A window left for another one pauses, as the back button would.
    if (world().input.focusLost() && !IsPaused) return PauseGame();
    if (!world().input.keyDown("Escape")) return;
    if (IsPaused) ResumeGame();
    else PauseGame();
}

void Paused::PauseGame() {
    setShown(pauseMenu, true);
    world().time.timeScale = 0;
    IsPaused = true;
    world().app.cursorVisible = true;  // a desktop pointer for the menu
    if (ClickSound) ClickSound->volume = 1;
}

void Paused::ResumeGame() {
    setShown(pauseMenu, false);
    world().time.timeScale = 1;
    IsPaused = false;
    world().app.cursorVisible = false;
}

void Paused::GoToMainMenu() {
    // start() resets neither the time scale nor IsPaused, so both are put back before the scene is
    // left. The pointer stays as PauseGame() set it, unlike in RestartP().
    world().time.timeScale = 1;
    IsPaused = false;
    world().loadScene("Menu");
}

void Paused::RestartP() {
    world().time.timeScale = 1;
    world().app.cursorVisible = false;
    IsPaused = false;
    world().loadScene("Scene");
}

void Paused::SensitivitySlider() {
    if (!SensSlider) return;
    SettingsStore& s = world().settings();
    s.writeFloat(keys::Sensitivity, SensSlider->value);
    s.save();
}

void Paused::SetVolume(float volume) {
    if (auto* audio = world().service<AudioService>()) audio->setMasterVolume(volume);
    // start() comes through here too, so the default is written when no volume was stored yet.
    // Without a key the volume still reaches the audio but is not kept.
    if (!VolumeKey.empty()) world().settings().writeFloat(VolumeKey, volume);
}

void Paused::reflect(Reflector<Paused>& r) {
    r.field("pauseMenu", &Paused::pauseMenu)
        .field("SensSlider", &Paused::SensSlider)
        .field("Volume", &Paused::Volume)
        .field("VolumeKey", &Paused::VolumeKey)
        .field("ClickSound", &Paused::ClickSound);
    r.op("PauseGame", &Paused::PauseGame)
        .op("ResumeGame", &Paused::ResumeGame)
        .op("GoToMainMenu", &Paused::GoToMainMenu)
        .op("RestartP", &Paused::RestartP)
        .op("SensitivitySlider", &Paused::SensitivitySlider)
        .op("SetVolume", &Paused::SetVolume);
}

ORV_COMPONENT(Paused);

}  // namespace orv
