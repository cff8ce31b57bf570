#pragma once
// The shipped game scene "Scene", run by fixed frames: the house with its
// enemy controller, Orvella, the noise volumes and the furniture.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "enemies/AI_Orvella.h"
#include "enemies/EnemyController.h"
#include "enemies/HE_Spawn.h"
#include "engine/core/Scene.h"
#include "game/Days.h"
#include "game/Furniture.h"
#include "game/PlayerStatus.h"
#include "support/TestWorld.h"

namespace orv::test {

class GameScene : public testing::Test {
protected:
    static constexpr float dt = 1.0f / 60;
    std::unique_ptr<World> world;

    // Loads "Scene" with the given settings written first.
    void start(std::function<void(SettingsStore&)> settings = {}) {
        world = makeWorld(true);
        // The house of the present version, as the menu's first run leaves the settings.
        world->settings().writeInt("CURVERSION", 2);
        if (settings) settings(world->settings());
        std::vector<std::string> errors;
        ASSERT_TRUE(world->loadSceneNow("Scene", &errors)) << (errors.empty() ? "" : errors[0]);
    }
    // The first day up to the moment the player is free and the enemies are spawned.
    void startFirstDay(std::function<void(SettingsStore&)> settings = {}) {
        start(std::move(settings));
        ASSERT_GT(runUntil([&] { return days()->CurrentDay == 1 && at("Player")->activeSelf(); }, 25), 0);
    }

    Scene& scene() { return *world->scene(); }
    SceneObject* at(const std::string& path) { return scene().findPath(path); }
    EnemyController* controller() { return at("Enemies/EnemyController")->get<EnemyController>(); }
    HE_Spawn* spawnCheck() { return controller()->SpawnCheck.get(); }
    SceneObject* orvella() { return controller()->Orvella.get(); }
    AI_Orvella* orvellaAI() { return orvella()->get<AI_Orvella>(); }
    Days* days() { return scene().findComponent<Days>(true); }
    PlayerStatus* status() { return scene().findComponent<PlayerStatus>(true); }
    Furniture* furniture() { return scene().findComponent<Furniture>(true); }
    vec3 point(const std::string& name) { return at("House/HouseMarkers/SpawnPoints/" + name)->position(); }

    void frame() { run(*world, 1, dt); }
    void runFor(double seconds) { test::runFor(*world, seconds, dt); }
    double runUntil(const std::function<bool()>& done, double limit = 60) {
        return test::runUntil(*world, done, limit, dt);
    }
};

// Horizontal distance: the navigation agent may settle an enemy onto the mesh.
inline float flatDistance(vec3 a, vec3 b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }

}  // namespace orv::test
