#pragma once
// The shipped game scene with Grandpa in it ("Grandpa" 1 with his cane, 2
// with his shotgun): the day cycle spawns him on the first morning; a test
// may then move him where it wants him.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "enemies/AI_Grandpa.h"
#include "enemies/EnemyController.h"
#include "enemies/Eyes_Grandpa.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/Days.h"
#include "game/PlayerStatus.h"
#include "support/TestWorld.h"

namespace orv::test {

// The ground-floor hall runs north-south along x = 9.25.
inline constexpr float kFloor = 13.7f;
inline const vec3 kNorthHall{9.25f, kFloor, 9.0f};
inline const vec3 kSouthHall{9.25f, kFloor, 3.0f};

class GrandpaTest : public testing::Test {
protected:
    static constexpr float dt = 0.02f;  // one physics step a frame: he decides in the physics step
    std::unique_ptr<World> world;

    // Loads "Scene" and plays the first morning until the player is free.
    void start(int grandpaKey, int difficulty = 1, int orvellaKey = 0) {
        world = makeWorld(true);
        world->settings().writeInt("Grandpa", grandpaKey);
        world->settings().writeInt("Orvella", orvellaKey);
        world->settings().writeInt("Diff", difficulty);
        std::vector<std::string> errors;
        ASSERT_TRUE(world->loadSceneNow("Scene", &errors)) << (errors.empty() ? "" : errors[0]);
        ASSERT_GT(runUntil([&] { return player()->activeSelf() && days()->CurrentDay == 1; }, 30), 0)
            << "the wake-up never ended";
    }

    Scene& scene() { return *world->scene(); }
    SceneObject* grandpa() { return scene().findIncludingInactive("GranpaParent"); }
    AI_Grandpa* ai() { return grandpa()->get<AI_Grandpa>(); }
    Eyes_Orvella* eyes() { return ai()->EnemyVision.get(); }
    SceneObject* orvella() { return scene().findIncludingInactive("OrvellaParent"); }
    AI_Orvella* orvellaAI() { return orvella()->get<AI_Orvella>(); }
    SceneObject* player() { return scene().findIncludingInactive("Player"); }
    PlayerStatus* status() { return scene().findComponent<PlayerStatus>(true); }
    Days* days() { return scene().findComponent<Days>(true); }
    EnemyController* ec() { return scene().findPath("Enemies/EnemyController")->get<EnemyController>(); }
    bool shown(const Ref<SceneObject>& o) { return o && o->activeSelf(); }

    // Moves him to `at`, facing `yaw` degrees, as a spawn puts him there.
    void bringIn(vec3 at, float yaw) {
        SceneObject* g = grandpa();
        g->setActive(false);
        g->setPosition(at);
        g->setEulerAngles({0, yaw, 0});
        g->setActive(true);
    }
    // He stands at the north end of the hall looking south at the player, six
    // metres away in clear line; he does not walk (his agent is off).
    void faceOffInTheHall() {
        player()->setPosition(kSouthHall);
        bringIn(kNorthHall, 180);
        ai()->Agent->setEnabled(false);
    }

    void frame() { run(*world, 1, dt); }
    void runFor(double seconds) { test::runFor(*world, seconds, dt); }
    double runUntil(const std::function<bool()>& done, double limit = 60) {
        return test::runUntil(*world, done, limit, dt);
    }
};

}  // namespace orv::test
