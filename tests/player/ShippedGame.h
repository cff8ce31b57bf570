#pragma once
// The shipped game scene, played from the first morning: the test waits for
// the wake-up in bed to end, then drives the player with fingers on the
// on-screen controls and the keyboard, in fixed frames of 1/60 s. Places are
// real places of the house (docs/house.md).
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/Days.h"
#include "game/Paused.h"
#include "player/CrouchHolder.h"
#include "player/FallingHolder.h"
#include "player/FootStep.h"
#include "player/Joystick.h"
#include "player/MobileFPS.h"
#include "player/ScreenEffects.h"
#include "support/TestWorld.h"

namespace orv::test {

struct ShippedGame : ::testing::Test {
    static constexpr float frameTime = 1.0f / 60;
    std::unique_ptr<World> world;
    SceneObject* player = nullptr;
    MobileFPS* fps = nullptr;
    CrouchHolder* crouch = nullptr;
    FallingHolder* fall = nullptr;
    FootStep* steps = nullptr;
    Joystick* stick = nullptr;
    ScreenEffects* effects = nullptr;
    Days* days = nullptr;

    void SetUp() override {
        Paused::IsPaused = false;
        world = makeWorld(true);
        // No house enemy comes to catch the player while a test walks them about.
        world->settings().writeInt("Orvella", 0);
        world->settings().writeInt("Grandpa", 0);
        world->settings().writeInt("Diff", 0);
        // The house of the present version, as the menu's first run leaves the settings.
        world->settings().writeInt("CURVERSION", 2);
        configure(world->settings());
        std::vector<std::string> errors;
        ASSERT_TRUE(world->loadSceneNow("Scene", &errors)) << ::testing::PrintToString(errors);
        Scene& scene = *world->scene();
        player = scene.findIncludingInactive("Player");
        ASSERT_TRUE(player);
        fps = player->get<MobileFPS>();
        crouch = player->get<CrouchHolder>();
        fall = player->get<FallingHolder>();
        steps = player->get<FootStep>();
        stick = fps->movementJoystick.get();
        effects = scene.findIncludingInactive("ScreenEffects")->get<ScreenEffects>();
        days = scene.findComponent<Days>(true);
        ASSERT_TRUE(fps && crouch && fall && steps && stick && effects && days);
        // The first morning: the caption, the wake-up in bed, then free play.
        ASSERT_TRUE(runUntil([&] { return player->activeInHierarchy() && fps->isAllowedToMove && days->CurrentDay == 1; },
                             30))
            << "the first day never let the player go";
        frames(30);
    }
    // Settings a test plays with, written before the scene loads.
    virtual void configure(SettingsStore&) {}

    void TearDown() override {
        world.reset();
        Paused::IsPaused = false;
    }

    void frames(int n) { run(*world, n, frameTime); }
    void seconds(double s) { frames(int(s / frameTime + 0.5)); }
    // Runs frames until `done` holds; false after `limit` seconds.
    bool runUntil(const std::function<bool()>& done, double limit) {
        return test::runUntil(*world, done, limit, frameTime) >= 0;
    }
    template <class F>
    void frameWith(F&& input) {
        world->input.beginFrame();
        input(world->input);
        world->step(frameTime);
    }

    // Puts the player on the floor at `feet`, facing `yaw` degrees (0 is
    // north, +z), with the view level, and lets them settle.
    void standAt(vec3 feet, float yaw) {
        player->setPosition(feet + vec3(0, 0.05f, 0));
        player->setRotation(glm::angleAxis(glm::radians(yaw), math::up));
        fps->ResetRotation();
        frames(15);
    }
    vec3 position() const { return player->position(); }
    static float horizontalDistance(vec3 a, vec3 b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }

    vec2 centreOf(const std::string& path) const {
        return world->scene()->findPath(path)->get<RectTransform>()->screenRect().center();
    }
    vec2 stickCentre() const { return centreOf("Player/PlayerControls/Joystick"); }
    vec2 lookCentre() const { return centreOf("Player/PlayerControls/LookArea"); }
    vec2 stickSize() const {
        return world->scene()->findPath("Player/PlayerControls/Joystick")->get<RectTransform>()->screenRect().size;
    }

    // A finger on the stick pushed far forward (full deflection), and released.
    void holdStickForward(int finger = 1) {
        frameWith([&](Input& in) { in.touchBegin(finger, stickCentre()); });
        frameWith([&](Input& in) { in.touchMove(finger, stickCentre() + vec2(0, 400)); });
    }
    void releaseStick(int finger = 1) {
        frameWith([&](Input& in) { in.touchEnd(finger, stickCentre() + vec2(0, 400)); });
    }
    // A finger that goes down at `from`, moves by `drag` in one frame and lifts.
    void swipe(vec2 from, vec2 drag, int finger = 2) {
        frameWith([&](Input& in) { in.touchBegin(finger, from); });
        frameWith([&](Input& in) { in.touchMove(finger, from + drag); });
        frameWith([&](Input& in) { in.touchEnd(finger, from + drag); });
    }
    void tapKey(const char* key) {
        frameWith([&](Input& in) { in.keyPress(key); });
        frameWith([&](Input& in) { in.keyRelease(key); });
    }
};

}  // namespace orv::test
