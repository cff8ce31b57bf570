#include "engine/platform/Gamepads.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Log.h"

namespace orv {

Gamepads::~Gamepads() {
    for (SDL_GameController* p : pads_) SDL_GameControllerClose(p);
}

const char* Gamepads::keyFor(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return "E";
        case SDL_CONTROLLER_BUTTON_B: return "Space";
        case SDL_CONTROLLER_BUTTON_X: return "C";
        case SDL_CONTROLLER_BUTTON_Y: return "R";
        case SDL_CONTROLLER_BUTTON_START: return "Escape";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "Up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "Down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "Left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "Right";
        default: return nullptr;
    }
}

bool Gamepads::handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* p = SDL_GameControllerOpen(e.cdevice.which)) {
                pads_.push_back(p);
                log("gamepad connected: ", SDL_GameControllerName(p));
            }
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            std::erase_if(pads_, [&](SDL_GameController* p) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) != e.cdevice.which) return false;
                SDL_GameControllerClose(p);
                return true;
            });
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const char* key = keyFor(e.cbutton.button)) {
                if (e.type == SDL_CONTROLLERBUTTONDOWN) input.keyPress(key);
                else input.keyRelease(key);
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
                // Apart thresholds, so that a trigger resting half-way does not chatter.
                if (!firing_ && e.caxis.value > 16000) input.keyPress("Fire"), firing_ = true;
                else if (firing_ && e.caxis.value < 8000) input.keyRelease("Fire"), firing_ = false;
            }
            return true;
        default: return false;
    }
}

vec2 applyDeadZone(vec2 raw, float deadZone) {
    float len = glm::length(raw);
    if (len <= deadZone) return vec2(0);
    float stretched = std::min(1.0f, (len - deadZone) / (1 - deadZone));
    return raw / len * stretched;
}

vec2 Gamepads::stick(SDL_GameControllerAxis x, SDL_GameControllerAxis y) const {
    for (SDL_GameController* p : pads_) {
        // SDL's y grows downwards.
        vec2 raw(SDL_GameControllerGetAxis(p, x) / 32767.0f, -SDL_GameControllerGetAxis(p, y) / 32767.0f);
        vec2 v = applyDeadZone(glm::clamp(raw, vec2(-1), vec2(1)), deadZone);
        if (v != vec2(0)) return v;
    }
    return vec2(0);
}

}  // namespace orv
