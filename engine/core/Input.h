#pragma once
// The input state the game reads: touches, mouse, keys, and the desktop and
// gamepad axes. Devices (SDL in the windowed game, the input script headless)
// write it; the world ages it at the start of every frame.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/MathUtil.h"

namespace orv {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    vec2 position{0};       // screen pixels, origin bottom left
    vec2 deltaPosition{0};  // movement since the last frame
};

// How the player set the devices up (the game's controls page): which
// keyboard key and which controller button presses which of the game's keys,
// and which way up the mouse and the right stick look. A keyboard key the
// map does not name presses the key of its own name, unless it is silenced
// (its action moved to another key).
struct InputBindings {
    std::unordered_map<std::string, std::string> keys;
    std::unordered_set<std::string> silenced;
    std::unordered_map<std::string, std::string> buttons;  // by Gamepads::buttonName
    bool invertMouseY = false, invertStickY = false;

    InputBindings();  // the controller's buttons as the game ships them
};

class Input {
public:
    // Game side.
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return int(touches_.size()); }
    const Touch* touch(int fingerId) const;
    bool mouseButton(int b = 0) const { return b >= 0 && b < 3 && mouseHeld_[b]; }
    bool mouseButtonDown(int b = 0) const { return b >= 0 && b < 3 && mouseDown_[b]; }
    bool mouseButtonUp(int b = 0) const { return b >= 0 && b < 3 && mouseUp_[b]; }
    vec2 mousePosition() const { return mouse_; }
    // Keys by name: "E", "Space", "Escape", "C", "R", "W", "A", "S", "D", "F", "Up", ...
    bool key(std::string_view k) const { return held_.count(std::string(k)) != 0; }
    bool keyDown(std::string_view k) const { return down_.count(std::string(k)) != 0; }
    bool keyUp(std::string_view k) const { return up_.count(std::string(k)) != 0; }
    // Movement from keys, a gamepad stick or a script, each axis in [-1, 1].
    vec2 moveAxis() const { return moveAxis_; }
    bool moveAxisActive() const { return moveAxis_.x != 0 || moveAxis_.y != 0; }
    // View turning from a gamepad stick or a script, as pixels of drag.
    vec2 lookDelta() const { return lookDelta_; }
    // View turning from the desktop mouse, in its own counts (its own speed).
    vec2 mouseLookDelta() const { return mouseLook_; }
    // The window lost the focus this frame.
    bool focusLost() const { return focusLost_; }
    // The keyboard keys and controller buttons that went down this frame, by
    // their own names, whatever they press (the controls page listens here).
    const std::vector<std::string>& deviceKeysDown() const { return deviceKeysDown_; }
    const std::vector<std::string>& deviceButtonsDown() const { return deviceButtonsDown_; }
    vec2 screenSize() const { return screen_; }

    // Device side.
    void beginFrame();
    void touchBegin(int id, vec2 pos);
    void touchMove(int id, vec2 pos);
    void touchEnd(int id, vec2 pos, bool canceled = false);
    void mouseMove(vec2 pos) { mouse_ = pos; }
    void mousePress(int b, vec2 pos);
    void mouseRelease(int b, vec2 pos);
    void keyPress(const std::string& k);
    void keyRelease(const std::string& k);
    // A keyboard key or a controller button by its own name, through the bindings.
    void deviceKey(const std::string& name, bool down);
    void deviceButton(const std::string& name, bool down);
    void addMouseLook(vec2 d) { mouseLook_ += bindings.invertMouseY ? vec2(d.x, -d.y) : d; }
    void addStickLook(vec2 d) { lookDelta_ += bindings.invertStickY ? vec2(d.x, -d.y) : d; }
    void loseFocus() { focusLost_ = true; }
    void setMoveAxis(vec2 v) { moveAxis_ = v; }
    void addLook(vec2 d) { lookDelta_ += d; }
    void setScreenSize(vec2 s) { screen_ = s; }
    void clear();

    InputBindings bindings;  // kept through clear() and scene switches

private:
    std::vector<Touch> touches_;
    bool mouseHeld_[3]{}, mouseDown_[3]{}, mouseUp_[3]{};
    vec2 mouse_{0};
    std::unordered_set<std::string> held_, down_, up_;
    vec2 moveAxis_{0}, lookDelta_{0}, mouseLook_{0};
    bool focusLost_ = false;
    std::vector<std::string> deviceKeysDown_, deviceButtonsDown_;
    vec2 screen_{1280, 720};
};

}  // namespace orv
