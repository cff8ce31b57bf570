/*
 * Keeps the connected SDL game controllers open and passes their buttons to Input by name, with
 * the two analog triggers turned into buttons as well. handle() takes device, button and trigger
 * events, while the sticks are read on demand by stick(). Buttons carry no pad number, so several
 * pads act as one.
 */
#include "engine/platform/Gamepads.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Log.h"

namespace orv {

Gamepads::~Gamepads() {
    for (SDL_GameController* p : pads_) SDL_GameControllerClose(p);
}

const char* Gamepads::buttonName(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return "A";
        case SDL_CONTROLLER_BUTTON_B: return "B";
        case SDL_CONTROLLER_BUTTON_X: return "X";
        case SDL_CONTROLLER_BUTTON_Y: return "Y";
        case SDL_CONTROLLER_BUTTON_BACK: return "Back";
        case SDL_CONTROLLER_BUTTON_START: return "Start";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "LeftStick";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "RightStick";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "LeftShoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "RightShoulder";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "DPadUp";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "DPadDown";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "DPadLeft";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "DPadRight";
        default: return nullptr;
    }
}

// True means the event was a controller's and is dealt with, even if it had no effect, as with a
// button that buttonName() does not know.
bool Gamepads::handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* p = SDL_GameControllerOpen(e.cdevice.which)) {
                pads_.push_back(p);
                log("gamepad connected: ", SDL_GameControllerName(p));
            }
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            // SDL gives a device index in the added event but an instance id in the removed one,
            // so the pad is found by its joystick's id. It is closed before its pointer leaves the
            // list.
            std::erase_if(pads_, [&](SDL_GameController* p) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) != e.cdevice.which) return false;
                SDL_GameControllerClose(p);
                return true;
            });
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const char* name = buttonName(e.cbutton.button))
                input.deviceButton(name, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            for (int side = 0; side < 2; ++side) {
                if (e.caxis.axis != (side ? SDL_CONTROLLER_AXIS_TRIGGERRIGHT : SDL_CONTROLLER_AXIS_TRIGGERLEFT)) continue;
                // Apart thresholds, so that a trigger resting half-way does not chatter.
                const char* name = side ? "RightTrigger" : "LeftTrigger";
                // A pull that climbs to 17000 presses the button, easing to 12000 keeps it down,
                // and 7000 releases it. pulled_ makes each crossing send one event.
                if (!pulled_[side] && e.caxis.value > 16000) input.deviceButton(name, true), pulled_[side] = true;
                else if (pulled_[side] && e.caxis.value < 8000) input.deviceButton(name, false), pulled_[side] = false;
            }
            return true;
        default: return false;
    }
}

// Rescales the length beyond the dead zone and keeps the direction, so output grows from zero
// without a jump: with a dead zone of 0.2, (0.6, 0) becomes (0.5, 0). A corner such as (1, 1) is
// cut to length 1. The early return also keeps a zero vector from being divided by its length.
vec2 applyDeadZone(vec2 raw, float deadZone) {
    float len = glm::length(raw);
    if (len <= deadZone) return vec2(0);
    float stretched = std::min(1.0f, (len - deadZone) / (1 - deadZone));
    return raw / len * stretched;
}

vec2 Gamepads::stick(SDL_GameControllerAxis x, SDL_GameControllerAxis y) const {
    // The first pad in connection order whose stick is outside the dead zone wins; an idle pad
    // does not block the next.
    for (SDL_GameController* p : pads_) {
        // SDL's y grows downwards.
        vec2 raw(SDL_GameControllerGetAxis(p, x) / 32767.0f, -SDL_GameControllerGetAxis(p, y) / 32767.0f);
        // SDL's lowest axis value is -32768, which divides to slightly beyond -1, hence the clamp.
        vec2 v = applyDeadZone(glm::clamp(raw, vec2(-1), vec2(1)), deadZone);
        if (v != vec2(0)) return v;
    }
    return vec2(0);
}

}  // namespace orv
