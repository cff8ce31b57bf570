#pragma once
// Where the game is heard from: the camera carries one. With several enabled,
// the one enabled last hears; with none, nothing is heard.
#include "engine/core/Component.h"

namespace orv {

class AudioService;

class AudioListener : public Component {
public:
    // The master volume (0..1) of every sound: the same as the audio service's.
    // The pause menu's slider calls SetVolume. Without the service it reads 1.
    float volume() const;
    void setVolume(float volume);

    void onEnable() override;
    void onDisable() override;
    static void reflect(Reflector<AudioListener>& r);

private:
    AudioService* service_ = nullptr;  // while enabled
};

}  // namespace orv
