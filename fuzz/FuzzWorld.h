#pragma once
// The world the fuzz targets run in: the project's data folders, settings in
// memory, caches in a folder of their own, nothing on standard error.
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace orv::fuzz {

inline WorldConfig fuzzConfig(bool services) {
    setLogQuiet(true);
    WorldConfig c;
    c.dataRoot = ORVELLA_DATA_ROOT;
    c.generatedRoot = ORVELLA_GENERATED_ROOT;
    c.userDataDir = std::filesystem::temp_directory_path() / "orvella-fuzz";
    c.createServices = services;
    return c;
}

}  // namespace orv::fuzz
