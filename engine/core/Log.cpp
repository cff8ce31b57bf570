/*
 * Writes each log line to standard error unless quiet, and to the log file if one is open. Setting
 * a new file closes the previous one and truncates the new one.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace orv {

namespace {
std::ofstream& logFile() {
    static std::ofstream f;
    return f;
}
bool quiet = false;
}  // namespace

void logLine(std::string_view line) {
    if (!quiet) std::cerr << line << '\n';
    // std::endl flushes every line, so the file is current even if the process stops abruptly.
    if (auto& f = logFile(); f.is_open()) f << line << std::endl;
}

void setLogFile(const std::filesystem::path& path) {
    auto& f = logFile();
    if (f.is_open()) f.close();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    f.open(path, std::ios::out | std::ios::trunc);
    if (!f.is_open()) std::cerr << "log: cannot write " << path << '\n';
}

void setLogQuiet(bool q) { quiet = q; }

}  // namespace orv
