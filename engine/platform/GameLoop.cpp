/*
 * Runs the windowed game from opening the window to saving the settings at quit. Each pass feeds
 * SDL events to the world's input, steps the world by the previous frame's measured time, then
 * either draws and swaps or shows the loading screen. FrameClock closes the pass: it waits out the
 * frame limit and gives the time for the next step.
 */
#include "engine/platform/GameLoop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Hooks.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/LoadingScreen.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/Window.h"

namespace orv {

// Static initialization stores the entry point in the hook; the bool is there only to give the
// lambda a reason to run.
static const bool registered = [] {
    Hooks::windowedMain() = runWindowedGame;
    return true;
}();

// Key repeats are refused, or holding F11 would flip the window back and forth.
bool isFullscreenToggle(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
    const SDL_Scancode k = e.key.keysym.scancode;
    return k == SDL_SCANCODE_F11 || (k == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT));
}

FrameClock::FrameClock() : last_(now()) {}

double FrameClock::now() const { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

float FrameClock::endFrame(int targetFrameRate) {
    if (targetFrameRate > 0) {
        // At a limit of 60 with 5 ms of work done, about 11.7 ms are left: SDL_Delay gets 10 ms
        // and the loop spins through the rest. A frame already over its time skips the loop.
        const double until = last_ + 1.0 / targetFrameRate;
        // Sleep most of the wait, then spin the last millisecond or two for precision.
        for (double left = until - now(); left > 0; left = until - now())
            if (left > 0.002) SDL_Delay(Uint32((left - 0.001) * 1000));
    }
    const double t = now();
    const double frame = t - last_;
    last_ = t;
    // Only the returned value is clamped, last_ keeps the real time. A 2 s stall is thus reported
    // as 0.25 s, and the game never gets a zero or huge step.
    return float(std::clamp(frame, 1e-4, 0.25));
}

static void fail(const std::string& message) {
    log(message);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Orvella", message.c_str(), nullptr);
}

int runWindowedGame(WorldConfig config, const std::string& firstScene) {
    std::error_code ec;
    std::filesystem::create_directories(config.userDataDir, ec);
    setLogFile(config.userDataDir / "orvella.log");

    Window window;
    std::string error;
    if (!window.open(WindowOptions{}, error)) {
        fail("Orvella cannot start: " + error);
        return 1;
    }
    config.headless = false;
    // Declared after window and so destroyed before it: the world owns the loading screen, which
    // is built on that window.
    World world(config);
    world.app.softwareRenderer = window.software();
    auto loadingOwned = std::make_unique<LoadingScreen>(world, window);
    LoadingScreen& loading = *loadingOwned;
    world.addService(std::move(loadingOwned));
    SdlInput input(window.sdl());

    loading.show();
    if (!world.loadSceneNow(firstScene)) {
        fail("Orvella cannot start: the scene '" + firstScene + "' did not load (see " +
             (config.userDataDir / "orvella.log").string() + ")");
        return 1;
    }
    // Started after the first scene has loaded, so the load does not count as part of the first
    // frame. That frame has no measurement yet and steps by 1/60 s.
    FrameClock clock;
    float frameTime = 1.0f / 60;
    // The frame rate goes to the log every ten seconds: a machine too slow
    // for the limit (or the quality level) shows there.
    int frames = 0;
    double counted = 0;
    bool running = true;
    while (running && !world.quitRequested()) {
        input.beginFrame(world);
        for (SDL_Event e; SDL_PollEvent(&e);) {
            if (e.type == SDL_QUIT) running = false;
            else if (isFullscreenToggle(e)) window.toggleFullscreen();
            else input.handle(e, world);
        }
        input.endFrame(world, frameTime);
        // Read again each frame, so a changed vSyncCount takes effect at once; negative counts
        // become 0.
        window.setSwapInterval(std::max(world.app.vSyncCount, 0));
        world.step(frameTime);
        if (!world.pendingScene().empty()) {
            loading.show();  // a switch still to come: no frame of the old scene meanwhile
        } else {
            world.render();
            window.swap();
        }
        frameTime = clock.endFrame(world.app.targetFrameRate);
        ++frames, counted += frameTime;
        // 600 frames in 10 s log as 60 a second. The sum is of clamped times, so a long stall adds
        // at most 0.25 s.
        if (counted >= 10) {
            log("frames: ", int(std::lround(frames / counted)), " a second at quality ", world.app.qualityLevel,
                " (limit ", world.app.targetFrameRate, ")");
            frames = 0, counted = 0;
        }
    }
    world.settings().save();
    return 0;
}

}  // namespace orv
