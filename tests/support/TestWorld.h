#pragma once
// A world for tests: the project's data folders, settings in memory.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/World.h"

namespace orv::test {

inline WorldConfig testConfig(bool services = false) {
    WorldConfig c;
    c.dataRoot = ORVELLA_DATA_ROOT;
    c.generatedRoot = ORVELLA_GENERATED_ROOT;
    c.userDataDir = std::filesystem::temp_directory_path() / "orvella-tests";
    c.cacheDir = c.userDataDir / "cache";
    c.createServices = services;
    return c;
}

inline std::unique_ptr<World> makeWorld(bool services = false) { return std::make_unique<World>(testConfig(services)); }

// Steps the world `frames` frames of `dt` seconds.
inline void run(World& w, int frames, float dt = 1.0f / 60) {
    for (int i = 0; i < frames; ++i) {
        w.input.beginFrame();
        w.step(dt);
    }
}

// Steps the frames of `seconds` seconds of game.
inline void runFor(World& w, double seconds, float dt = 1.0f / 60) { run(w, int(seconds / dt + 0.5), dt); }

// Steps frames until `done` holds: the game time it first held, or -1 after
// `limit` seconds of frames.
inline double runUntil(World& w, const std::function<bool()>& done, double limit, float dt = 1.0f / 60) {
    for (int i = 0, n = int(limit / dt); i < n; ++i) {
        run(w, 1, dt);
        if (done()) return w.time.time;
    }
    return -1;
}

// One frame with the key pressed, then one with it released.
inline void tapKey(World& w, const std::string& key, float dt = 1.0f / 60) {
    w.input.beginFrame();
    w.input.keyPress(key);
    w.step(dt);
    w.input.beginFrame();
    w.input.keyRelease(key);
    w.step(dt);
}

}  // namespace orv::test
