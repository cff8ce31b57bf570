#pragma once
// A world running the game flow on the real templates. Its data root is a
// temporary folder whose "Scene" is the scene text of the test and whose
// "Menu" is an empty stand-in; the templates and the assets are the
// project's own. A restart reloads the test's scene.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

#include "atmosphere/BGManager.h"
#include "engine/core/Scene.h"
#include "game/Days.h"
#include "game/Paused.h"
#include "game/PlayerStatus.h"
#include "support/TestWorld.h"

namespace orv::test {

// The house, the player and the game flow, as the game scene puts them
// together: the player hidden until the first wake-up ends, standing by the bed.
inline const std::string kGameObjects = R"(
  {"template": "House"},
  {"template": "Player", "active": false, "position": [2.2, 16.6, 10.4], "rotation": [0, 180, 0]},
  {"template": "ScreenEffects"},
  {"template": "GameFlow"})";
inline const std::string kGameScene = "{\"objects\": [" + kGameObjects + "]}";

class GameFlowTest : public testing::Test {
protected:
    static constexpr float dt = 1.0f / 60;
    std::filesystem::path root;
    std::unique_ptr<World> world;

    void SetUp() override {
        static std::atomic<int> counter{0};
        namespace fs = std::filesystem;
        root = fs::temp_directory_path() /
               ("orvella-gameflow-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root);
        fs::create_directories(root / "scenes");
        const fs::path real = ORVELLA_DATA_ROOT;
        fs::create_directory_symlink(real / "scenes" / "templates", root / "scenes" / "templates");
        std::ofstream(root / "scenes" / "Menu.json") << R"({"objects": [{"name": "MenuStandIn"}]})";
        fs::create_directory_symlink(real / "assets", root / "assets");
        Paused::IsPaused = false;
    }

    void TearDown() override {
        world.reset();
        Paused::IsPaused = false;
        std::filesystem::remove_all(root);
    }

    // Makes the world (settings written by `settings` first) and starts the scene.
    void start(const std::string& sceneText = kGameScene, std::function<void(SettingsStore&)> settings = {},
               std::filesystem::path settingsFile = {}) {
        std::ofstream(root / "scenes" / "Scene.json") << sceneText;
        WorldConfig c = testConfig(true);
        c.dataRoot = root;
        c.settingsPath = std::move(settingsFile);
        world = std::make_unique<World>(c);
        if (settings) settings(world->settings());
        std::vector<std::string> errors;
        ASSERT_TRUE(world->loadSceneNow("Scene", &errors)) << (errors.empty() ? "" : errors[0]);
    }

    Scene& scene() { return *world->scene(); }
    SceneObject* at(const std::string& path) { return scene().findPath(path); }
    Days* days() { return scene().findComponent<Days>(true); }
    PlayerStatus* status() { return scene().findComponent<PlayerStatus>(true); }
    BGManager* music() { return scene().findComponent<BGManager>(true); }
    Paused* pause() { return scene().findComponent<Paused>(true); }
    bool active(const std::string& path) {
        SceneObject* o = at(path);
        return o && o->activeInHierarchy();
    }

    void frame() { run(*world, 1, dt); }
    void runFor(double seconds) { test::runFor(*world, seconds, dt); }
    double runUntil(const std::function<bool()>& done, double limit = 60) {
        return test::runUntil(*world, done, limit, dt);
    }
    void tapKey(const std::string& key) { test::tapKey(*world, key, dt); }
};

}  // namespace orv::test
