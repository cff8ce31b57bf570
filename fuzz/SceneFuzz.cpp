// Any bytes as a scene file: the loader, with every registered component type,
// reports problems and never crashes, hangs or leaks.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/core/SceneLoader.h"
#include "fuzz/FuzzWorld.h"

namespace {

namespace fs = std::filesystem;

// The shipped data, less the house's generated templates: building the whole
// house takes about a second here, which would starve the search of the
// loader's own paths (the shipped-scene tests build the house).
orv::WorldConfig withoutTheHouse() {
    orv::WorldConfig c = orv::fuzz::fuzzConfig(false);
    const fs::path shipped = c.dataRoot;
    c.dataRoot = fs::temp_directory_path() / ("orvella-fuzz-scenes-" + std::to_string(::getpid()));
    fs::remove_all(c.dataRoot);
    fs::create_directories(c.dataRoot / "scenes" / "templates");
    fs::create_directory_symlink(shipped / "assets", c.dataRoot / "assets");
    for (const auto& e : fs::directory_iterator(shipped / "scenes" / "templates"))
        if (!e.path().filename().string().starts_with("House"))
            fs::create_symlink(e.path(), c.dataRoot / "scenes" / "templates" / e.path().filename());
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static orv::World* world = new orv::World(withoutTheHouse());
    std::vector<std::string> errors;
    auto scene = orv::SceneLoader::loadText(*world, "fuzz", std::string_view(reinterpret_cast<const char*>(data), size),
                                            errors);
    // A scene is built exactly when nothing is wrong with it.
    if (bool(scene) == !errors.empty()) __builtin_trap();
    return 0;
}
