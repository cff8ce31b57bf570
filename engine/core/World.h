#pragma once
// The engine instance: time, input, settings, assets, services and the
// current scene, and the frame loop that drives them.
#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Service.h"
#include "engine/core/Time.h"
#include "engine/settings/SettingsStore.h"

namespace orv {

struct WorldConfig {
    bool headless = true;
    std::filesystem::path dataRoot;       // holds scenes/ and assets/
    std::filesystem::path generatedRoot;  // holds the generated assets/
    std::filesystem::path userDataDir;    // logs
    std::filesystem::path cacheDir;       // what can be made again (the navigation bakes); empty: none
    std::filesystem::path settingsPath;   // empty: settings kept in memory only
    uint64_t seed = 0x0e5e11a;
    bool createServices = true;
};

// Application settings the game sets and the windowed loop honours.
struct AppSettings {
    int targetFrameRate = -1;  // -1: no limit beyond vertical sync
    int vSyncCount = 0;
    int qualityLevel = 3;
    bool cursorVisible = true;  // the pointer, while the mouse is not held for looking
    // The mouse turns the view: the windowed game holds it (hidden, its motion
    // turned into look input) while this stays set. A scene starts without.
    bool mouseLook = false;
    // The scene shows a loading view of its own: a switch to another scene
    // leaves the last frame up instead of the engine's "Loading".
    bool loadingViewShown = false;
    float gamma = 1;  // the final image's brightness curve: above 1 lifts the dark
    bool softwareRenderer = false;  // the window's OpenGL is drawn by the processor
};

class World {
public:
    explicit World(WorldConfig config);
    ~World();
    World(const World&) = delete;

    const WorldConfig& config() const { return config_; }
    bool headless() const { return config_.headless; }
    Time time;
    Random random;
    Input input;
    AppSettings app;
    SettingsStore& settings() { return *settings_; }
    AssetDatabase& assets() { return assets_; }

    Scene* scene() const { return scene_.get(); }
    // Replaces the current scene at the end of the frame.
    void loadScene(const std::string& name) { pendingScene_ = name; }
    // Replaces it now (start-up, tests); false with the problems in `errors`.
    bool loadSceneNow(const std::string& name, std::vector<std::string>* errors = nullptr);
    // A scene made in code (tests, benchmarks), replacing the current one.
    Scene& emptyScene(const std::string& name = "Test");
    const std::string& pendingScene() const { return pendingScene_; }
    std::filesystem::path scenePath(const std::string& name) const;
    std::filesystem::path templatePath(const std::string& name) const;

    // One frame of `frameTime` real seconds: physics steps, updates, timed
    // sequences, late updates, destruction, scene switch.
    void step(float frameTime);
    void render();  // windowed: the services draw the frame

    void quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    template <class S>
    S* service() const {
        auto it = services_.find(typeid(S));
        return it == services_.end() ? nullptr : static_cast<S*>(it->second);
    }
    void addService(std::unique_ptr<Service> s);
    const std::vector<std::unique_ptr<Service>>& services() const { return serviceList_; }

private:
    void switchScene();
    void finishLoad(std::unique_ptr<Scene> scene);
    void unloadScene();

    WorldConfig config_;
    std::unique_ptr<SettingsStore> settings_;
    AssetDatabase assets_;
    std::vector<std::unique_ptr<Service>> serviceList_;
    std::unordered_map<std::type_index, Service*> services_;
    std::unique_ptr<Scene> scene_;
    std::string pendingScene_;
    double fixedAccumulator_ = 0;
    bool quit_ = false;
};

}  // namespace orv
