#pragma once
// The windowed game: window, world, first scene, then frames until it quits:
// SDL events into world.input → world.step(frame time) → world.render() →
// swap, paced by world.app.targetFrameRate and vSyncCount. F11 and Alt+Enter
// toggle desktop fullscreen. It is the core's Hooks::windowedMain().
#include <string>

#include <SDL.h>

namespace orv {

struct WorldConfig;

int runWindowedGame(WorldConfig config, const std::string& firstScene);

// True for the keys that toggle fullscreen (the game never sees them).
bool isFullscreenToggle(const SDL_Event& e);

// Measures frames and waits out the rest of a frame under a frame-rate limit.
class FrameClock {
public:
    FrameClock();
    // Waits until 1/targetFrameRate seconds have passed since the last call
    // (no wait when it is -1 or 0); returns the seconds since the last call.
    float endFrame(int targetFrameRate);

private:
    double now() const;
    double last_;
};

}  // namespace orv
