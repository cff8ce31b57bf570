#pragma once
// Game controllers, plugged in and out while the game runs. Buttons (and the
// triggers, pulled past half-way) press the game's keys through
// Input::bindings: as shipped A "E" (interact), B "Space" (drop), X "C"
// (crouch), Y "R" (hide), Start "Escape" (pause), the right trigger "Fire",
// the d-pad the arrow keys. The sticks are read each frame, past a dead zone.
#include <vector>

#include <SDL.h>

#include "engine/core/MathUtil.h"

namespace orv {

class Input;

class Gamepads {
public:
    static constexpr float deadZone = 0.2f;

    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;

    // True when the event was a controller's.
    bool handle(const SDL_Event& e, Input& input);
    // Each in [-1, 1] per axis, y up (forward); the first controller that is pushed.
    vec2 leftStick() const { return stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY); }
    vec2 rightStick() const { return stick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY); }
    // A button's name for the bindings ("A", "Start", "DPadUp", ...), or null.
    static const char* buttonName(Uint8 button);

private:
    vec2 stick(SDL_GameControllerAxis x, SDL_GameControllerAxis y) const;
    std::vector<SDL_GameController*> pads_;
    bool pulled_[2] = {false, false};  // the left and the right trigger
};

// A stick's raw position (y up) with the dead zone cut out and the rest stretched to fill [0, 1].
vec2 applyDeadZone(vec2 raw, float deadZone);

}  // namespace orv
