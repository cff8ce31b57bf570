#pragma once
// Captions, off unless the settings key "Captions" is 1: a short line at the
// bottom of the screen for the sounds a player must not miss. A house enemy's
// voice, a noise the player made that the enemies can hear (a new noise
// object), a locked door rattled or forced by an enemy, and the clock, each
// while it is near enough to be heard, with the side it comes from when that
// is not ahead ("on your left", "on your right", "behind you"). The newest
// sound takes the line; it stays ShowSeconds.
//
// The same component in the menu holds the settings page's toggle.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace orv {

class Captions : public Component {
public:
    Ref<Text> Line;
    Ref<SceneObject> Box;        // shown while a caption is up (else the line's own object)
    Ref<Toggle> CaptionsToggle;  // optional
    float ShowSeconds = 3;
    float Audible = 0.1f;  // how loud (volume x distance rolloff) a sound must reach the player

    void SetCaptions(bool on);  // the toggle's handler
    const std::string& current() const { return current_; }  // "" while none is up

    void start() override;
    void lateUpdate() override;

    static void reflect(Reflector<Captions>& r);

private:
    void show(const std::string& what, const vec3* from);
    void watchNoises();
    void showBox(bool shown);

    std::string current_;
    float left_ = 0;
    std::vector<Ref<SceneObject>> noisesSeen_;
};

// Where `point` lies for a listener at `at` facing `forward` (ground plane):
// "" ahead, else "on your left", "on your right" or "behind you".
std::string sideOf(vec3 at, vec3 forward, vec3 point);

}  // namespace orv
