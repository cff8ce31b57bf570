#pragma once
// The settings file on disk: reading it with a size limit and without ever
// blocking, replacing it atomically, and keeping bad files aside.
#include <cstddef>
#include <filesystem>
#include <string>

namespace orv::settingsfile {

// The file a settings path stands for: a symbolic link is followed (also a
// chain of them), so that saving updates the link's target.
std::filesystem::path throughLinks(std::filesystem::path path);

enum class ReadResult { Ok, Missing, NotRegular, TooLarge, Unreadable };

// Reads a regular file of at most `maxBytes`. Never blocks: a pipe or device
// is reported as NotRegular without reading. `error` holds errno for Unreadable.
ReadResult read(const std::filesystem::path& file, size_t maxBytes, std::string& out, int& error);

// Replaces the file so that, whenever the process dies, it holds either the old
// or the new text: write a sibling temporary file of this process's own, make
// it durable, then rename it over. Never replaces anything but a regular file.
// On failure returns false with a one-line reason.
bool replace(const std::filesystem::path& file, const std::string& text, std::string& reason);

// Removes the temporary files that processes killed in the middle of a save
// left beside the file.
void removeStaleTemporaries(const std::filesystem::path& file);

// Keeps a bad file aside under the first free name of "<name>.bad",
// "<name>.bad.2", "<name>.bad.3", ...: a copy of `text`, or, with `move`, the
// file itself. Returns the name used, or empty with `reason` set.
std::filesystem::path keepAside(const std::filesystem::path& file, const std::string& text, bool move,
                                std::string& reason);

}  // namespace orv::settingsfile
