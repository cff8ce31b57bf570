#pragma once
// Runs the game executable as a player's tools would, and collects its output.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace orv::test {

struct GameRun {
    int exitCode;
    std::string out;  // standard output and error together
};

inline GameRun runGame(const std::string& args) {
    std::string cmd = std::string(ORVELLA_BINARY) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

}  // namespace orv::test
