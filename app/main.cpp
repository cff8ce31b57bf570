// The game executable: the windowed game, the headless runner and the scene check.
#include <iostream>

#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "engine/core/Hooks.h"
#include "engine/core/SceneLoader.h"
#include "engine/nav/NavCache.h"

namespace fs = std::filesystem;

// The data folders: the source tree the game was built from, or beside the executable.
static orv::WorldConfig baseConfig(const char* argv0) {
    orv::WorldConfig c;
    c.dataRoot = ORVELLA_DATA_ROOT;
    c.generatedRoot = ORVELLA_GENERATED_ROOT;
    // The built-in source path counts only if it holds a scenes folder; otherwise both roots move
    // to the executable's folder.
    if (!fs::exists(c.dataRoot / "scenes")) {
        std::error_code ec;
        // With an error code passed in, canonical returns an empty path on failure instead of
        // throwing, and both roots are then empty, that is, relative to the working directory.
        fs::path exeDir = fs::canonical(argv0, ec).parent_path();
        c.dataRoot = c.generatedRoot = exeDir;
    }
    c.userDataDir = orv::SettingsStore::userDataDir();
    c.cacheDir = orv::SettingsStore::userCacheDir();
    orv::removeOldNavCache(c.userDataDir);
    return c;
}

// Exits with 2 for bad options, 0 after the help text, and 1 when the scene check finds problems
// or no windowed game is present. Otherwise the code comes from the runner chosen.
int main(int argc, char** argv) {
    orv::Options o;
    std::string error;
    if (!orv::parseOptions(argc, argv, o, error)) {
        std::cerr << error << '\n';
        return 2;
    }
    if (o.help) {
        std::cout << orv::usage();
        return 0;
    }
    orv::WorldConfig config = baseConfig(argv[0]);
    if (o.checkScenes) {
        // Has to be set before the World is built from this config on the next line.
        config.createServices = false;
        orv::World world(config);
        auto problems = orv::SceneLoader::checkAll(world);
        for (auto& p : problems) std::cerr << p << '\n';
        std::cerr << (problems.empty() ? "scenes: no problems\n" : "scenes: " + std::to_string(problems.size()) + " problems\n");
        return problems.empty() ? 0 : 1;
    }
    if (o.headless) return orv::runHeadless(o, config);

    // The windowed game is reached only through this hook, so a build that leaves it empty can
    // still run headless or check scenes.
    auto& windowed = orv::Hooks::windowedMain();
    if (!windowed) {
        std::cerr << "this build has no windowed game; use --headless (see --help)\n";
        return 1;
    }
    config.headless = false;
    config.settingsPath = o.settings.empty() ? orv::SettingsStore::defaultPath() : o.settings;
    return windowed(config, o.scene);
}
