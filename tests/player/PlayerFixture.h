#pragma once
// A small world for the player: a scene of the player template (with its
// on-screen controls), the screen effects and whatever a test adds, on a
// wooden floor, driven through world.input like a player would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/Paused.h"
#include "player/CrouchHolder.h"
#include "player/FallingHolder.h"
#include "player/FootStep.h"
#include "player/Joystick.h"
#include "player/MobileFPS.h"
#include "player/ScreenEffects.h"
#include "support/TestWorld.h"

namespace orv::test {

inline constexpr float frameTime = 1.0f / 60;

struct PlayerFixture : ::testing::Test {
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("orvella-player-" + std::to_string(getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<World> world;
    SceneObject* player = nullptr;
    MobileFPS* fps = nullptr;
    CrouchHolder* crouch = nullptr;
    FallingHolder* fall = nullptr;
    FootStep* steps = nullptr;
    Joystick* stick = nullptr;
    ScreenEffects* effects = nullptr;

    // The floor's top is at y = 0; the player stands at `at`. `objects` are
    // more scene objects, written as JSON and separated by commas.
    void load(const std::string& objects = "", vec3 at = vec3(0)) {
        namespace fs = std::filesystem;
        fs::create_directories(root / "scenes");
        fs::create_directory_symlink(fs::path(ORVELLA_DATA_ROOT) / "scenes" / "templates", root / "scenes" / "templates");
        fs::create_directory_symlink(fs::path(ORVELLA_DATA_ROOT) / "assets", root / "assets");
        std::ofstream(root / "scenes" / "PlayerTest.json") << R"({"objects": [
            {"name": "Floor", "tag": "golv", "static": true, "position": [0, -0.5, 0],
             "components": [{"type": "BoxCollider", "size": [60, 1, 60]}]},
            {"template": "Player", "position": [)" << at.x << "," << at.y << "," << at.z << R"(]},
            {"template": "ScreenEffects"})"
                                                             << (objects.empty() ? "" : ",") << objects << "]}";
        WorldConfig config = testConfig(true);
        config.dataRoot = root;
        world = std::make_unique<World>(config);
        std::vector<std::string> errors;
        ASSERT_TRUE(world->loadSceneNow("PlayerTest", &errors)) << ::testing::PrintToString(errors);
        player = world->scene()->find("Player");
        ASSERT_TRUE(player);
        fps = player->get<MobileFPS>();
        crouch = player->get<CrouchHolder>();
        fall = player->get<FallingHolder>();
        steps = player->get<FootStep>();
        stick = fps->movementJoystick.get();
        effects = world->scene()->find("ScreenEffects")->get<ScreenEffects>();
        ASSERT_TRUE(fps && crouch && fall && steps && stick && effects);
        frames(10);  // settles on the floor
    }

    void SetUp() override { Paused::IsPaused = false; }
    void TearDown() override {
        Paused::IsPaused = false;
        world.reset();
        std::filesystem::remove_all(root);
    }

    void frames(int n) { run(*world, n, frameTime); }
    void seconds(double s) { frames(int(s / frameTime + 0.5)); }
    // One frame in which `input` is applied first (after the input ages).
    template <class F>
    void frameWith(F&& input) {
        world->input.beginFrame();
        input(world->input);
        world->step(frameTime);
    }

    vec3 position() const { return player->position(); }
    float horizontalDistance(vec3 a, vec3 b) const { return glm::length(vec2(a.x - b.x, a.z - b.z)); }

    // Screen points of the on-screen controls.
    vec2 centreOf(const std::string& path) const {
        return world->scene()->findPath(path)->get<RectTransform>()->screenRect().center();
    }
    vec2 stickCentre() const { return centreOf("Player/PlayerControls/Joystick"); }
    vec2 stickSize() const {
        return world->scene()->findPath("Player/PlayerControls/Joystick")->get<RectTransform>()->screenRect().size;
    }
    vec2 lookCentre() const { return centreOf("Player/PlayerControls/LookArea"); }
};

}  // namespace orv::test
