#pragma once
// The in-game pause menu: stops game time, offers resume, restart and back to
// the menu, and holds the volume and look-sensitivity sliders. Escape (the
// phone's back button, a gamepad's Start) pauses and resumes; so does the
// window losing the focus (it only pauses). IsPaused is
// read by every input handler of the game.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"

namespace orv {

class Paused : public Component {
public:
    static inline bool IsPaused = false;

    Ref<SceneObject> pauseMenu;
    Ref<Slider> SensSlider, Volume;
    std::string VolumeKey;  // the settings key of the master volume, shared with the menu
    Ref<AudioSource> ClickSound;

    void PauseGame();
    void ResumeGame();
    void GoToMainMenu();
    void RestartP();
    void SensitivitySlider();   // the sensitivity slider's handler
    void SetVolume(float volume);  // the volume slider's handler

    void start() override;
    void update() override;

    static void reflect(Reflector<Paused>& r);
};

}  // namespace orv
