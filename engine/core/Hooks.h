#pragma once
// Entry points that modules beyond the core provide, so that the core and the
// headless runner do not depend on them: the windowed game loop (platform
// module) and clicking an on-screen control by object name (user interface).
#include <functional>
#include <string>

namespace orv {

class World;
struct WorldConfig;

struct Hooks {
    // Runs the windowed game until it quits; returns the exit code.
    static std::function<int(WorldConfig config, const std::string& firstScene)>& windowedMain();
    // Clicks the control on the object of that name (pointer down and up on it).
    // False when there is no such control.
    static std::function<bool(World& world, const std::string& objectName)>& pressControl();
};

}  // namespace orv
