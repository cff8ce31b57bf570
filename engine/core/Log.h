#pragma once
// The game's one debug log. Lines go to standard error and, once a file is
// set (the windowed game sets one in the user's data directory), to that file.
#include <filesystem>
#include <sstream>
#include <string_view>

namespace orv {

void logLine(std::string_view line);
void setLogFile(const std::filesystem::path& path);
// Lines are kept off standard error (tests, benchmarks); the file still gets them.
void setLogQuiet(bool quiet);

template <class... Args>
void log(const Args&... args) {
    std::ostringstream os;
    (os << ... << args);
    logLine(os.str());
}

}  // namespace orv
