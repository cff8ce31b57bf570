#pragma once
// A world for tests: the project's data folders, settings in memory.
#include <memory>

#include "engine/core/World.h"

namespace orv::test {

inline WorldConfig testConfig(bool services = false) {
    WorldConfig c;
    c.dataRoot = ORVELLA_DATA_ROOT;
    c.generatedRoot = ORVELLA_GENERATED_ROOT;
    c.userDataDir = std::filesystem::temp_directory_path() / "orvella-tests";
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

}  // namespace orv::test
