/*
 * Runs the engine one frame at a time: clocks first, then as many fixed steps as the accumulated
 * game time allows, then updates, timed sequences and late updates, and last a pending scene
 * switch. Loaded scenes and scenes made in code both enter through finishLoad, which unloads the
 * old one before the services see the new one. Services are called in the order they were added
 * and destroyed in reverse, after the scene.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"

namespace orv {

static std::vector<std::filesystem::path> assetRoots(const WorldConfig& c) {
    std::vector<std::filesystem::path> roots;
    if (!c.generatedRoot.empty()) roots.push_back(c.generatedRoot / "assets");
    if (!c.dataRoot.empty()) roots.push_back(c.dataRoot / "assets");
    return roots;
}

// `random` is declared before `config_`, so it reads the seed before the move; `assets_` is
// declared after it and needs the stored copy.
World::World(WorldConfig config)
    : random(config.seed), config_(std::move(config)), assets_(assetRoots(config_)) {
    settings_ = config_.settingsPath.empty() ? std::make_unique<SettingsStore>()
                                             : std::make_unique<SettingsStore>(config_.settingsPath);
    if (config_.createServices)
        for (const ServiceInfo& info : ServiceRegistry::all())
            if (!info.windowedOnly || !config_.headless) addService(info.create(*this));
}

World::~World() {
    // The scene goes first, while the services still exist to receive sceneUnloading.
    unloadScene();
    // Services go in reverse order of creation: later ones may use earlier ones.
    while (!serviceList_.empty()) serviceList_.pop_back();
}

void World::addService(std::unique_ptr<Service> s) {
    if (!s) return;
    const Service& service = *s;  // named first: typeid(*s) reads as a side effect to clang
    // The key is the object's own dynamic type, so service<S>() finds a service by its exact
    // class, not by a base class.
    services_[typeid(service)] = s.get();
    serviceList_.push_back(std::move(s));
}

std::filesystem::path World::scenePath(const std::string& name) const {
    return config_.dataRoot / "scenes" / (name + ".json");
}

std::filesystem::path World::templatePath(const std::string& name) const {
    return config_.dataRoot / "scenes" / "templates" / (name + ".json");
}

void World::unloadScene() {
    if (!scene_) return;
    for (auto& s : serviceList_) s->sceneUnloading(*scene_);
    scene_.reset();
}

void World::finishLoad(std::unique_ptr<Scene> scene) {
    unloadScene();
    app.mouseLook = false;
    app.loadingViewShown = false;
    scene_ = std::move(scene);
    fixedAccumulator_ = 0;
    // World time runs on across scenes, but a scheduler's clock starts at 0. Unset, a wait(2)
    // begun during activation at time 100 would be due at 2 and end on the first tick.
    scene_->sequences().setClock(time.time, time.unscaledTime);
    for (auto& s : serviceList_) s->sceneLoading(*scene_);
    scene_->activateLoaded();
    for (auto& s : serviceList_) s->sceneStarted(*scene_);
}

bool World::loadSceneNow(const std::string& name, std::vector<std::string>* errors) {
    std::vector<std::string> problems;
    auto scene = SceneLoader::load(*this, name, problems);
    if (errors) *errors = problems;
    if (!scene) {
        for (auto& p : problems) log(p);
        log("scene '", name, "' did not load");
        return false;
    }
    finishLoad(std::move(scene));
    return true;
}

Scene& World::emptyScene(const std::string& name) {
    finishLoad(std::make_unique<Scene>(*this, name));
    return *scene_;
}

void World::switchScene() {
    std::string name = std::move(pendingScene_);
    // Cleared before the load, so that a loadScene call made while the new scene wakes is kept for
    // the next frame.
    pendingScene_.clear();
    loadSceneNow(name);  // on failure the current scene goes on
}

void World::step(float frameTime) {
    time.unscaledDeltaTime = frameTime;
    time.unscaledTime += frameTime;
    time.deltaTime = std::min(frameTime, time.maximumDeltaTime) * time.timeScale;
    time.time += time.deltaTime;
    ++time.frameCount;

    for (auto& s : serviceList_) s->frameBegin();
    if (scene_) {
        // The remainder carries over: with steps of 0.02 s, a 0.05 s frame runs two and leaves
        // 0.01 s for the next.
        fixedAccumulator_ += time.deltaTime;
        const float frameDelta = time.deltaTime;
        // The tolerance keeps a frame exactly as long as a step from missing it.
        while (fixedAccumulator_ >= time.fixedDeltaTime - 1e-9) {
            fixedAccumulator_ -= time.fixedDeltaTime;
            time.inFixedStep = true;
            time.deltaTime = time.fixedDeltaTime;
            scene_->runFixedUpdate();
            for (auto& s : serviceList_) s->fixedStep(time.fixedDeltaTime);
            time.inFixedStep = false;
        }
        time.deltaTime = frameDelta;

        scene_->runUpdate();
        scene_->sequences().tick(time.time, time.unscaledTime);
        for (auto& s : serviceList_) s->frame(time.deltaTime);
        scene_->runLateUpdate();
        for (auto& s : serviceList_) s->lateFrame(time.deltaTime);
        scene_->flushDestroyed();
    }
    // Outside the scene check, so a world without a scene can load its first one this way too.
    if (!pendingScene_.empty()) switchScene();
}

void World::render() {
    for (auto& s : serviceList_) s->render();
}

}  // namespace orv
