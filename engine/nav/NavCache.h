#pragma once
// The baked layers on disk, in the user's cache folder, so that a scene whose
// geometry and settings did not change loads without baking.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/nav/NavMeshBuilder.h"

namespace orv {

// A 64-bit hash of bytes taken eight at a time (the input hash and the
// files' checksum run over megabytes at every load), continuing from `h`.
uint64_t navHash(const void* data, size_t size, uint64_t h = 0xcbf29ce484222325ull);

// <cacheDir>/navcache/<scene>-<input hash in hex>.bin
std::filesystem::path navCachePath(const std::filesystem::path& cacheDir, const std::string& scene, uint64_t hash);

// Earlier versions kept the bakes beside the settings, in <userDataDir>/navcache:
// that folder goes (it is only ever remade). True when there was one.
bool removeOldNavCache(const std::filesystem::path& userDataDir);

// The bake stored at `path` for the input `hash`; nothing when the file is
// missing, damaged, of another format or made from other input.
std::optional<NavBake> readNavCache(const std::filesystem::path& path, uint64_t hash);

// Writes through a temporary file renamed into place, so a reader never sees
// half a file, and removes the scene's caches for other input. False on failure.
bool writeNavCache(const std::filesystem::path& path, uint64_t hash, const NavBake& bake);

}  // namespace orv
