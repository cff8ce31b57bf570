// Any bytes as a scene file: the loader, with every registered component type,
// reports problems and never crashes, hangs or leaks.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/SceneLoader.h"
#include "fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static orv::World* world = new orv::World(orv::fuzz::fuzzConfig(false));
    std::vector<std::string> errors;
    auto scene = orv::SceneLoader::loadText(*world, "fuzz", std::string_view(reinterpret_cast<const char*>(data), size),
                                            errors);
    // A scene is built exactly when nothing is wrong with it.
    if (bool(scene) == !errors.empty()) __builtin_trap();
    return 0;
}
