/*
 * Turns SDL events into calls on the world's Input, in a fixed order each frame: beginFrame(),
 * handle() for each event, then endFrame(). handle() passes on keys, pointer and fingers as they
 * come, while endFrame() works out what depends on the state after all events: the movement axis,
 * stick look, mouse capture and cursor. Mouse handling branches on captured_, and endFrame()
 * compares the game's wishes with those it last saw, acting only on a change.
 */
#include "engine/platform/SdlInput.h"

#include "engine/core/World.h"

namespace orv {

SdlInput::SdlInput(SDL_Window* window) : window_(window) {
    // Touches and the mouse are told apart here; SDL must not fake one as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

// Relative mouse mode belongs to SDL, not to this object, so it has to be switched off here.
SdlInput::~SdlInput() { setCaptured(false); }

// The range lookups rely on SDL numbering these scancodes in a row, with 0 after 9. The names are
// string literals, so the pointers stay valid.
const char* SdlInput::keyName(SDL_Scancode k) {
    static const char* letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    static const char* digits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};  // SDL's order
    static const char* functions[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
    if (k >= SDL_SCANCODE_A && k <= SDL_SCANCODE_Z) return letters[k - SDL_SCANCODE_A];
    if (k >= SDL_SCANCODE_1 && k <= SDL_SCANCODE_0) return digits[k - SDL_SCANCODE_1];
    if (k >= SDL_SCANCODE_F1 && k <= SDL_SCANCODE_F12) return functions[k - SDL_SCANCODE_F1];
    switch (k) {
        case SDL_SCANCODE_SPACE: return "Space";
        case SDL_SCANCODE_ESCAPE: return "Escape";
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return "Return";
        case SDL_SCANCODE_TAB: return "Tab";
        case SDL_SCANCODE_LSHIFT: return "LeftShift";
        case SDL_SCANCODE_LCTRL: return "LeftControl";
        case SDL_SCANCODE_UP: return "Up";
        case SDL_SCANCODE_DOWN: return "Down";
        case SDL_SCANCODE_LEFT: return "Left";
        case SDL_SCANCODE_RIGHT: return "Right";
        default: return nullptr;
    }
}

// Above 1 on high-density displays: 1280 points shown on 2560 pixels give 2. A window size of 0 is
// raised to 1 to avoid dividing by it.
vec2 SdlInput::pixelsPerPoint() const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    return vec2(float(dw) / float(std::max(ww, 1)), float(dh) / float(std::max(wh, 1)));
}

// SDL's y runs down and the game's runs up. At scale 2 on a drawable 1440 high, point (0, 0)
// becomes (1, 1439).
vec2 SdlInput::toScreen(float x, float y) const {
    int dw = 1, dh = 1;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    const vec2 scale = pixelsPerPoint();
    // The centre of the pixel under the pointer.
    return vec2((x + 0.5f) * scale.x, float(dh) - (y + 0.5f) * scale.y);
}

void SdlInput::setCaptured(bool captured) {
    if (captured == captured_) return;
    captured_ = captured;
    SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
}

void SdlInput::releaseAll(World& world) {
    world.input.clear();
    // With the map emptied, later motion or lifting of a finger that was down finds no entry and
    // is ignored.
    fingers_.clear();
    mouseFinger_ = false;
    // A stick still pushed then counts as a change in endFrame() and is written again.
    deviceAxis_ = vec2(0);
}

void SdlInput::beginFrame(World& world) {
    world.input.beginFrame();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    world.input.setScreenSize(vec2(w, h));
}

void SdlInput::handle(const SDL_Event& e, World& world) {
    Input& in = world.input;
    if (gamepads_.handle(e, in)) return;
    const vec2 screen = in.screenSize();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key sends repeats; only the real press and release go on.
            if (e.key.repeat) return;
            const char* name = keyName(e.key.keysym.scancode);
            if (!name) return;
            if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) setCaptured(false);
            return in.deviceKey(name, e.type == SDL_KEYDOWN);
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            // Captured motion is a relative turn and leaves the pointer position alone. yrel grows
            // downwards, hence the minus sign.
            if (captured_) return in.addMouseLook(vec2(e.motion.xrel, -e.motion.yrel) * pixelsPerPoint());
            in.mouseMove(toScreen(float(e.motion.x), float(e.motion.y)));
            if (mouseFinger_) in.touchMove(mouseFingerId, in.mousePosition());
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            // This click only captures: it reaches the game neither as a button press nor as a
            // finger.
            if (down && lookWanted_ && !captured_) return setCaptured(true);  // the click that takes the mouse back
            const vec2 at = captured_ ? screen * 0.5f : toScreen(float(e.button.x), float(e.button.y));
            if (down) in.mousePress(button, at);
            else in.mouseRelease(button, at);
            if (button != 0) return;
            if (down && !captured_) {
                in.touchBegin(mouseFingerId, at);
                mouseFinger_ = true;
            } else if (!down && mouseFinger_) {  // also when the mouse was captured meanwhile
                in.touchEnd(mouseFingerId, at);
                mouseFinger_ = false;
            }
            return;
        }
        case SDL_FINGERDOWN: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            auto taken = [&](int n) {
                for (auto& [sdlId, gameId] : fingers_)
                    if (gameId == n) return true;
                return false;
            };
            // Numbers are reused: with 0 and 1 down, lifting 0 gives the next finger 0 again.
            int id = 0;  // the smallest number no other finger has
            while (taken(id)) ++id;
            fingers_[e.tfinger.fingerId] = id;
            // SDL gives finger positions as fractions of the window from the top left, so y is
            // turned over before scaling.
            return in.touchBegin(id, vec2(e.tfinger.x * screen.x, (1 - e.tfinger.y) * screen.y));
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            auto it = fingers_.find(e.tfinger.fingerId);
            if (it == fingers_.end()) return;
            const vec2 at(e.tfinger.x * screen.x, (1 - e.tfinger.y) * screen.y);
            if (e.type == SDL_FINGERMOTION) return in.touchMove(it->second, at);
            in.touchEnd(it->second, at);
            fingers_.erase(it);
            return;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keys and buttons let go outside the window would stay held.
                setCaptured(false);
                releaseAll(world);
                world.input.loseFocus();
            }
            return;
        default: return;
    }
}

void SdlInput::endFrame(World& world, float frameSeconds) {
    Input& in = world.input;
    auto held = [&](const char* a, const char* b) { return in.key(a) || in.key(b) ? 1.0f : 0.0f; };
    // Opposite keys cancel out to 0.
    vec2 axis(held("D", "Right") - held("A", "Left"), held("W", "Up") - held("S", "Down"));
    // Keeps diagonals no faster than straight moves: W and D give (1, 1), cut to about (0.71,
    // 0.71).
    if (glm::length(axis) > 1) axis = glm::normalize(axis);
    // The stick counts only while the keys add up to nothing.
    if (axis == vec2(0)) axis = gamepads_.leftStick();
    // Written only when the devices change, so that a script holding the stick keeps it.
    if (axis != deviceAxis_) {
        in.setMoveAxis(axis);
        deviceAxis_ = axis;
    }
    // Scaling by the frame's time makes the turn independent of the frame rate: at 60 frames a
    // second, full tilt gives 10 pixels a frame.
    in.addStickLook(gamepads_.rightStick() * (stickLookSpeed * frameSeconds));

    const bool wanted = world.app.mouseLook;
    // Comparing with the last wish, not with captured_, keeps a mouse freed by Escape free while
    // the game goes on asking.
    if (wanted != lookWanted_) {
        const bool focused = SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS;
        // Without focus the wish is still recorded, and the next click in the window captures.
        setCaptured(wanted && focused);
        lookWanted_ = wanted;
    }
    const bool hidden = !world.app.cursorVisible;
    if (hidden != cursorHidden_) {
        SDL_ShowCursor(hidden ? SDL_DISABLE : SDL_ENABLE);
        cursorHidden_ = hidden;
    }
}

}  // namespace orv
