#pragma once
// The shipped game scene with Orvella brought into the house by hand, as the
// enemy controller does each day: placed, switched on, sent to patrol.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "enemies/AI_Orvella.h"
#include "enemies/Eyes_Orvella.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/Days.h"
#include "game/PlayerStatus.h"
#include "support/TestWorld.h"

namespace orv::test {

// The ground-floor hall runs north-south along x = 9.25.
inline constexpr float kGround = 13.7f;
inline const vec3 kHallNorth{9.25f, kGround, 9.0f};
inline const vec3 kHallSouth{9.25f, kGround, 3.0f};

class OrvellaTest : public testing::Test {
protected:
    // One physics step a frame: she decides in the physics step.
    static constexpr float dt = 0.02f;
    std::unique_ptr<World> world;

    // Loads "Scene" on a difficulty (and the other settings `more` writes)
    // and runs it until the player is free.
    void start(int difficulty = 1, const std::function<void(SettingsStore&)>& more = {}) {
        world = makeWorld(true);
        world->settings().writeInt("Diff", difficulty);
        // The house of the present version, as the menu's first run leaves the settings.
        world->settings().writeInt("CURVERSION", 2);
        if (more) more(world->settings());
        ASSERT_TRUE(world->loadSceneNow("Scene"));
        ASSERT_GT(runUntil([&] { return player()->activeSelf(); }), 0) << "the wake-up never ended";
    }

    Scene& scene() { return *world->scene(); }
    SceneObject* orvella() { return scene().findIncludingInactive("OrvellaParent"); }
    AI_Orvella* ai() { return orvella()->get<AI_Orvella>(); }
    Eyes_Orvella* eyes() { return ai()->EnemyVision.get(); }
    SceneObject* player() { return scene().findIncludingInactive("Player"); }
    PlayerStatus* status() { return scene().findComponent<PlayerStatus>(true); }
    Days* days() { return scene().findComponent<Days>(true); }
    float distanceToPlayer() { return glm::distance(orvella()->position(), player()->position()); }

    // Places her at `at` facing `yaw` degrees and switches her on. `patrol`:
    // she draws her first waypoint, as after a spawn.
    void bringIn(vec3 at, float yaw, bool patrol) {
        SceneObject* o = orvella();
        o->setPosition(at);
        o->setEulerAngles({0, yaw, 0});
        o->setActive(true);
        if (patrol) ai()->ChooseWaypoint();
    }
    void placePlayer(vec3 at) { player()->setPosition(at); }

    void frame() { run(*world, 1, dt); }
    void runFor(double seconds, const std::function<void()>& eachFrame = {}) {
        for (int i = 0, n = int(seconds / dt + 0.5); i < n; ++i) {
            frame();
            if (eachFrame) eachFrame();
        }
    }
    double runUntil(const std::function<bool()>& done, double limit = 60) {
        return test::runUntil(*world, done, limit, dt);
    }
};

}  // namespace orv::test
