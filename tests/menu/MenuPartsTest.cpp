// The menu's bear traps, the field-of-view camera and the game scene's
// control visibility, and the start path through the headless runner.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/RunGame.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/CameraMenu.h"
#include "game/Camera_FovSave.h"
#include "game/ManageMobile.h"
#include "game/Paused.h"
#include "game/SettingsKeys.h"
#include "menu/MenuFixture.h"
#include "player/MobileFPS.h"

namespace orv::test {
namespace {

// Options 0, 1 and 7 give 60, 65 and 95 degrees, 5 more for each option. 8 and -1 lie outside the
// choices and must leave the camera as it was.
TEST(CameraFovSaveTest, AppliesTheStoredFieldOfViewOnceAndLeaves) {
    struct Case {
        int option;
        float degrees;
    } cases[] = {{0, 60}, {1, 65}, {7, 95}, {8, 50}, {-1, 50}};
    for (const Case& c : cases) {
        auto world = makeWorld(true);
        world->settings().writeInt(keys::FOV, c.option);
        Scene& scene = world->emptyScene();
        SceneObject* o = scene.create("Cam");
        auto* camera = o->add<Camera>();
        // No valid option gives 50, so an untouched camera can be told from one that was set.
        camera->fieldOfView = 50;
        o->add<Camera_FovSave>();
        run(*world, 2);
        EXPECT_FLOAT_EQ(camera->fieldOfView, c.degrees) << c.option;
        EXPECT_EQ(o->get<Camera_FovSave>(), nullptr) << "removed itself";
    }
}

// A scene of bare objects stands in for the game's controls, each wired by hand to the field of
// the same name. The world owns them all; the pointers kept here are only borrowed.
class ManageMobileTest : public testing::Test {
protected:
    void SetUp() override {
        // The pause flag is static and outlives the world, so it is cleared before each test and
        // again after it. A test that stops while paused would otherwise pause the next one.
        Paused::IsPaused = false;
        Scene& scene = world->emptyScene();
        for (const char* name : {"MobileStuff", "PauseShit", "UIPaused", "R", "Bu"}) objects[name] = scene.create(name);
        player = scene.create("Player");
        controller = player->add<MobileFPS>();
        manage = scene.create("Manage")->add<ManageMobile>();
        manage->MobileStuff = objects["MobileStuff"];
        manage->PauseShit = objects["PauseShit"];
        manage->UIPaused = objects["UIPaused"];
        manage->R = objects["R"];
        manage->Bu = objects["Bu"];
        manage->Player = player;
    }
    void TearDown() override { Paused::IsPaused = false; }

    std::unique_ptr<World> world = makeWorld(false);
    std::map<std::string, SceneObject*> objects;
    SceneObject* player = nullptr;
    MobileFPS* controller = nullptr;
    ManageMobile* manage = nullptr;
};

TEST_F(ManageMobileTest, ControlsShowOnlyWhileThePlayerMayMoveAndTheGameRuns) {
    run(*world, 1);
    EXPECT_TRUE(objects["MobileStuff"]->activeSelf());
    // The controls need three things: a player allowed to move, no pause and an active player.
    // Each is taken away in turn with the others in place, so each must be enough to hide them.
    controller->isAllowedToMove = false;
    run(*world, 1);
    EXPECT_FALSE(objects["MobileStuff"]->activeSelf());
    controller->isAllowedToMove = true;
    Paused::IsPaused = true;
    run(*world, 1);
    EXPECT_FALSE(objects["MobileStuff"]->activeSelf());
    EXPECT_FALSE(objects["UIPaused"]->activeSelf()) << "no pause button over the pause menu";
    Paused::IsPaused = false;
    player->setActive(false);
    run(*world, 1);
    EXPECT_FALSE(objects["MobileStuff"]->activeSelf());
    // The pause button does not depend on the player: it is back once the pause has ended,
    // although the controls stay hidden.
    EXPECT_TRUE(objects["UIPaused"]->activeSelf());
    // With the game running again, PauseShit alone decides about the pause button.
    objects["PauseShit"]->setActive(false);
    objects["R"]->setActive(false);
    run(*world, 1);
    EXPECT_FALSE(objects["UIPaused"]->activeSelf());
    EXPECT_FALSE(objects["Bu"]->activeSelf()) << "Bu follows R";
}

TEST(ManageMobileFrameRateTest, TheChoiceOrTheScreenSetsTheLimit) {
    // With V at 0 the stored choice decides: 0 gives 30, 3 gives 144 and 7 gives -1. With V at 1
    // the screen decides, and choice 3 is ignored: 2560x1440 gets 34, not 144.
    struct Case {
        int vsync, choice;
        vec2 screen;
        int fps;
    } cases[] = {{0, 0, {2560, 1440}, 30}, {0, 3, {2560, 1440}, 144}, {0, 7, {2560, 1440}, -1},
                 {1, 3, {2560, 1440}, 34}, {1, 0, {1920, 1080}, 60}};
    for (const Case& c : cases) {
        auto world = makeWorld(false);
        world->settings().writeInt(keys::V, c.vsync);
        world->settings().writeInt(keys::FPSCHOOSER, c.choice);
        world->input.setScreenSize(c.screen);
        // Settings and screen size are in place before the component is made. None of its object
        // fields is assigned here, and it must still get through its frame.
        world->emptyScene().create("Manage")->add<ManageMobile>();
        run(*world, 1);
        EXPECT_EQ(world->app.targetFrameRate, c.fps) << "V " << c.vsync << " choice " << c.choice;
    }
}

using CameraMenuTest = MenuScene;

TEST_F(CameraMenuTest, ClickingATrapSnapsBothShut) {
    load();
    run(*world, 2);
    SceneObject* trapCollider = world->scene()->find("ColliderTraps");
    ASSERT_NE(trapCollider, nullptr);
    const Camera* camera = Camera::main(*world->scene());
    ASSERT_NE(camera, nullptr);
    // The click is aimed by projecting the collider through the scene's main camera, so it follows
    // the scene if the trap or the camera is moved. The third component is dropped when the mouse
    // position is made.
    const vec3 screen = camera->worldToScreenPoint(trapCollider->position());

    // A click beside it does nothing.
    world->input.beginFrame();
    // 200 pixels away from the trap. This shows that the click must hit the collider and that not
    // just any press sets it off.
    world->input.mousePress(0, vec2(screen) + vec2(0, 200));
    world->step(1.0f / 60);
    // The button has to come up again, or the second press would not be a new one.
    world->input.mouseRelease(0, vec2(screen));
    EXPECT_TRUE(trapCollider->activeSelf());

    world->input.beginFrame();
    world->input.mousePress(0, vec2(screen));
    world->step(1.0f / 60);
    world->input.mouseRelease(0, vec2(screen));
    EXPECT_FALSE(trapCollider->activeSelf());
    // One collider serves both traps, so a single click must start the sound and the animation on
    // each.
    for (const char* trap : {"BearTrap1", "BearTrap2"}) {
        EXPECT_TRUE(find(trap)->get<AudioSource>()->isPlaying()) << trap;
        EXPECT_TRUE(find(trap)->get<Animation>()->isPlaying("Beartrap")) << trap;
    }
    EXPECT_TRUE(find("OrvellaP")->get<Animation>()->isPlaying("Look")) << "she turns to the sound";
}

// The settings page's hints show while a finger rests on their toggle, and
// never while the page is closed.
TEST_F(MenuScene, SettingsHintsShowWhileTheirToggleIsTouched) {
    load();
    // The pages are switched by hand, without the menu's own play step, so that only the hint's
    // behaviour is tested.
    find("FirstP")->setActive(false);
    find("SecondP")->setActive(true);
    run(*world, 1);
    SceneObject* hint = find("Hint");
    ASSERT_NE(hint, nullptr);
    // Guards against finding some other object called "Hint": the finger positions below are taken
    // from ExtraLocks.
    ASSERT_EQ(hint->parent(), find("ExtraLocks"));
    const vec2 onToggle = find("ExtraLocks")->get<RectTransform>()->screenRect().center();
    // Runs one frame with the given input in it, so that each finger event is handled before the
    // next one comes.
    auto frameWith = [&](auto input) {
        world->input.beginFrame();
        input(world->input);
        world->step(1.0f / 60);
    };
    EXPECT_FALSE(hint->activeSelf());
    frameWith([&](Input& in) { in.touchBegin(1, onToggle); });
    EXPECT_TRUE(hint->activeSelf());
    // The finger is still down but 300 pixels away; it is the place that counts, not the touch
    // alone.
    frameWith([&](Input& in) { in.touchMove(1, onToggle + vec2(0, -300)); });
    EXPECT_FALSE(hint->activeSelf()) << "the finger left";
    // Sliding back onto the toggle shows the hint again, without a new touch.
    frameWith([&](Input& in) { in.touchMove(1, onToggle); });
    ASSERT_TRUE(hint->activeSelf());
    // The finger is lifted while the page is closed, so the hint cannot count on seeing that. It
    // must not still be up when the page opens again.
    find("SecondP")->setActive(false);
    frameWith([&](Input& in) { in.touchEnd(1, onToggle); });
    find("SecondP")->setActive(true);
    frameWith([](Input&) {});
    EXPECT_FALSE(hint->activeSelf()) << "its page closed under the finger, and opens without it";
}

// The start path as a player takes it: play, then start, through the runner.
std::string runGame(const std::string& args) { return orv::test::runGame(args).out; }

TEST(MenuRunnerTest, PlayThenStartLeadsToTheGameScene) {
    // The process number in the name keeps test processes that run side by side out of each
    // other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("orvella-menu-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // A first start: the brightness calibration comes first.
    std::ofstream(dir / "start.txt") << "0.1 press BrightnessDone\n0.2 press PlayButton\n0.5 press StartButton\n";
    // The change of scene is due at 4.0 s, so a run of 4.3 s leaves a few samples after it.
    const std::string out = runGame("--headless --scene Menu --seconds 4.3 --input " + (dir / "start.txt").string() +
                                    " --trace SecondP.active,Menu/MainMenu.SettingsSet --trace-every 0.1");
    // -1 means not seen yet. If it is never replaced, the lower bounds below fail, so a missing
    // event cannot pass.
    double settingsShown = -1, leftMenu = -1;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        // The output may hold other lines too; only the trace records start with the time.
        if (!line.starts_with("{\"t\"")) continue;
        const auto j = nlohmann::json::parse(line);
        // Only the first sample that shows the page is kept, which gives the time it opened to
        // within one trace step.
        if (settingsShown < 0 && j["SecondP.active"] == true) settingsShown = j["t"].get<double>();
        if (leftMenu < 0 && j["scene"] != "Menu") leftMenu = j["t"].get<double>();
    }
    // Play is pressed at 0.2 s and start at 0.5 s, so the page must first be seen between the two.
    EXPECT_GT(settingsShown, 0.2) << out;
    EXPECT_LT(settingsShown, 0.5) << out;
    // Start at 0.5 s: the game scene 3.5 s later.
    EXPECT_GT(leftMenu, 3.9) << out;
    // The window reaches from 3.9 to 4.2 s around the expected 4.0, because the trace only looks
    // every 0.1 s.
    EXPECT_LT(leftMenu, 4.2) << out;
}

}  // namespace
}  // namespace orv::test
