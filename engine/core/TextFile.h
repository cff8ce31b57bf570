#pragma once
// Reading a whole text file someone handed the game (a scene, an input script)
// without crashing or hanging on the wrong kind of path.
#include <cstddef>
#include <filesystem>
#include <string>

namespace orv {

// False with a one-line reason for a folder, a file that cannot be read or one
// over `maxBytes`. With `regularOnly`, pipes and devices are refused unread too
// (opening a pipe would wait for a writer); otherwise they are read to their end.
bool readTextFile(const std::filesystem::path& path, size_t maxBytes, bool regularOnly, std::string& out,
                  std::string& reason);

}  // namespace orv
