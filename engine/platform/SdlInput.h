#pragma once
// SDL's keyboard, mouse, touch and controller events into the game's Input.
//
// Positions are pixels of the drawable from the bottom left. Keys go by the
// game's names ("A".."Z", "0".."9", "Space", "Escape", "Return", "Tab",
// "LeftShift", "LeftControl", "Up", "Down", "Left", "Right", "F1".."F12"),
// by their place on the keyboard (W A S D move on any layout). W A S D and
// the arrows, or the left stick, make the movement axis; the right stick
// turns the view at up to 600 pixels a second.
//
// The left mouse button is also finger 1000, so that every on-screen control
// works with the mouse.
//
// Mouse look on the desktop: while the game asks for it (world.app.mouseLook)
// the mouse is captured and its motion turns the view. Asking captures it;
// Escape (which the game also gets, to pause) or leaving the window lets it
// go; a click on the game view takes it back; the game's ceasing to ask lets
// it go. Clicks while captured reach the game as mouse buttons at the centre
// of the screen, never as a finger. The pointer shows or hides as
// world.app.cursorVisible says whenever the mouse is not captured.
#include <unordered_map>

#include <SDL.h>

#include "engine/core/MathUtil.h"
#include "engine/platform/Gamepads.h"

namespace orv {

class World;

class SdlInput {
public:
    static constexpr int mouseFingerId = 1000;
    static constexpr float stickLookSpeed = 600;  // pixels a second at full tilt

    explicit SdlInput(SDL_Window* window);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;

    // Ages last frame's input and sets the screen size; before the frame's events.
    void beginFrame(World& world);
    void handle(const SDL_Event& e, World& world);
    // After the events: the movement axis, the right stick's look, the capture.
    void endFrame(World& world, float frameSeconds);
    bool captured() const { return captured_; }

    // The game's name of a key, or null for keys the game has no name for.
    static const char* keyName(SDL_Scancode key);

private:
    vec2 pixelsPerPoint() const;
    vec2 toScreen(float x, float y) const;  // window points to bottom-left pixels
    void setCaptured(bool captured);
    void releaseAll(World& world);

    SDL_Window* window_;
    Gamepads gamepads_;
    std::unordered_map<SDL_FingerID, int> fingers_;
    bool captured_ = false, mouseFinger_ = false;
    bool cursorHidden_ = false;  // as the game last asked
    bool lookWanted_ = false;    // as the game last asked
    vec2 deviceAxis_{0};         // what the devices last set
};

}  // namespace orv
