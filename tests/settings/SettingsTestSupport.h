/*
 * Points the engine's log at a file in a folder that each test gets to itself, so a test can count
 * the lines its settings code logged and read or write raw files next to it.
 */
#pragma once
// A fresh temporary folder per test and a way to read what went to the log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"

namespace orv::test {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "orv-settings-XXXXXX").string();
        // mkdtemp fills in the X characters in place, so the pattern must be writable and
        // afterwards holds the real path.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        logPath = dir / "log.txt";
        setLogFile(logPath);
    }
    void TearDown() override {
        // The log must leave the folder before the folder is deleted.
        setLogFile("/dev/null");
        std::filesystem::remove_all(dir);
    }

    int logLines() const {
        std::ifstream in(logPath);
        int lines = 0;
        for (std::string line; std::getline(in, line);) ++lines;
        return lines;
    }

    static std::string readText(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream os;
        os << in.rdbuf();
        return os.str();
    }
    static void writeText(const std::filesystem::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }

    std::filesystem::path dir;
    std::filesystem::path logPath;
};

}  // namespace orv::test
