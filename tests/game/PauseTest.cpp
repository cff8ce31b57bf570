// The pause menu on the real templates: back pauses and resumes, a pause
// holds every timed sequence and timer, and the menu's buttons and sliders.
#include "GameFlowWorld.h"
#include "engine/audio/AudioService.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIService.h"
#include "game/SettingsKeys.h"
#include "game/TextManager.h"

namespace orv::test {
namespace {

// Pauses and resumes the running game by key, by touch and by direct call, and checks that game
// time stops and later goes on with exactly what was left. Most tests first let startFree() play
// through the wake-up; those about the opening seconds use start() or restart the game. Pausing
// shows in two places that have to agree, Paused::IsPaused and the world's timeScale, and neither
// belongs to a scene, so the tests that leave the scene check both again afterwards.
class Pause : public GameFlowTest {
protected:
    bool freeToPlay() { return !active("GameFlow/BedRig") && active("GameFlow/PauseManager"); }
    // Has to return void, because ASSERT_GT returns from the function it stands in. A result above
    // 0 from runUntil means the condition came true; other tests read that result as the world
    // time when it did.
    void startFree(std::function<void(SettingsStore&)> settings = {}, std::filesystem::path file = {}) {
        start(kGameScene, std::move(settings), std::move(file));
        ASSERT_GT(runUntil([&] { return freeToPlay(); }), 0);
        frame();  // the pause menu starts
    }
    // Taps the centre of an on-screen control as a finger would.
    void tap(const std::string& path) {
        const vec2 centre = at(path)->get<RectTransform>()->screenRect().center();
        // Press and release go into separate steps, each with its own beginFrame(), so the control
        // sees a finger go down and then lift. This works during a pause too, since the world is
        // still stepped while its timeScale is 0.
        world->input.beginFrame();
        world->input.touchBegin(1, centre);
        world->step(dt);
        world->input.beginFrame();
        world->input.touchEnd(1, centre);
        world->step(dt);
    }
};

TEST_F(Pause, BackTwicePausesAndResumes) {
    startFree();
    tapKey("Escape");
    EXPECT_TRUE(Paused::IsPaused);
    EXPECT_EQ(world->time.timeScale, 0);
    EXPECT_TRUE(active("GameFlow/PauseManager/PauseMenu"));
    // Frames keep running for the next 2 s, so an unchanged clock shows that the time scale holds
    // it, not that the world stands idle.
    const double frozen = world->time.time;
    runFor(2);
    EXPECT_EQ(world->time.time, frozen);

    tapKey("Escape");
    EXPECT_FALSE(Paused::IsPaused);
    EXPECT_EQ(world->time.timeScale, 1);
    EXPECT_FALSE(active("GameFlow/PauseManager/PauseMenu"));
    runFor(1);
    EXPECT_GT(world->time.time, frozen + 0.9);
}

TEST_F(Pause, APauseHoldsEveryTimedSequenceAndTimer) {
    startFree();
    // A death sequence, a message's display time, a chase fading in and the
    // caption fade of the next day are all under way.
    status()->NormalDeath();
    SceneObject* hint = at("GameFlow/Messages/HintText");
    auto* message = hint->get<TextManager>();
    // A death switches the messages off, so they are switched on again here for the hint's timer
    // to run.
    at("GameFlow/Messages")->setActive(true);
    hint->setActive(true);
    message->Add();
    runFor(2);
    music()->OrvellaHunting = true;
    runFor(0.2);
    auto* chase = at("GameFlow/MusicManager/ChaseNormal")->get<AudioSource>();
    const float chaseVolume = chase->volume;
    // 0.2 s at 2 a second puts the chase near 0.4. The bounds make sure the pause catches it in
    // mid-fade, where both a rise and a fall would show.
    ASSERT_GT(chaseVolume, 0.2f);
    ASSERT_LT(chaseVolume, 0.6f);
    const float timeLeft = message->TimeF;

    pause()->PauseGame();
    // Far longer than what is left of the death sequence, so a sequence that ignored the pause
    // would have changed the day.
    runFor(30);
    EXPECT_EQ(days()->CurrentDay, 1) << "the death sequence waits";
    EXPECT_TRUE(status()->Killed);
    EXPECT_EQ(message->TimeF, timeLeft);
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_EQ(chase->volume, chaseVolume);

    pause()->ResumeGame();
    const double resumed = world->time.time;
    const double next = runUntil([&] { return days()->CurrentDay == 2; }, 5);
    // The death takes 5 s and ran for 2 + 0.2 s before the pause, which leaves 2.8 s, give or take
    // a frame and a half.
    EXPECT_NEAR(next - resumed, 2.8, 1.5 / 60) << "the death sequence goes on where it stood";
}

TEST_F(Pause, APauseHoldsTheDaySequence) {
    // Not startFree(), which would play past the very sequence under test. With 4 s before the
    // pause and 1 s after it, the caption comes at 5 s of game time.
    start();
    runFor(4);  // a second before the caption
    pause()->PauseGame();
    runFor(10);
    EXPECT_FALSE(active("GameFlow/Overlay/Captions/Text_Day1"));
    EXPECT_FALSE(days()->BeganDay);
    pause()->ResumeGame();
    const double resumed = world->time.time;
    const double caption = runUntil([&] { return days()->BeganDay; }, 3);
    EXPECT_NEAR(caption - resumed, 1, 1.5 / 60);
}

TEST_F(Pause, RestartStartsANewGameAtDayOneWithTheSameOptions) {
    startFree([](SettingsStore& s) {
        s.writeInt(keys::Diff, 2);
        s.writeInt(keys::Chase, 1);
    });
    status()->NormalDeath();
    // Day 2 is reached first, so that finding day 0 after the restart proves a reset.
    ASSERT_GT(runUntil([&] { return days()->CurrentDay == 2; }), 0);
    pause()->PauseGame();
    // Set by hand, so the check below shows that the restart hides the cursor.
    world->app.cursorVisible = true;
    tap("GameFlow/PauseManager/PauseMenu/RestartButton");
    EXPECT_FALSE(Paused::IsPaused);
    EXPECT_EQ(world->time.timeScale, 1);
    EXPECT_FALSE(world->app.cursorVisible);
    EXPECT_EQ(scene().name(), "Scene");
    EXPECT_EQ(days()->CurrentDay, 0) << "a new game";
    EXPECT_GT(runUntil([&] { return days()->CurrentDay == 1; }, 3), 0);
    // The stored Chase of 1 picks this clip, so the new scene has read the options again.
    EXPECT_EQ(at("GameFlow/MusicManager/ChaseNormal")->get<AudioSource>()->clip->name, "chase_classic");
    EXPECT_EQ(world->settings().readInt(keys::Diff), 2);
}

// The game scene is loaded after seconds of another scene (the menu, or the
// game before a restart): its first day still waits 2 s before day 1.
TEST_F(Pause, ARestartedGameWaitsItsFullTimes) {
    startFree();
    pause()->RestartP();
    // The clock is read only after this frame, once the new scene is in place, so the 2 s count
    // from there.
    frame();
    ASSERT_EQ(days()->CurrentDay, 0);
    const double restarted = world->time.time;
    EXPECT_NEAR(runUntil([&] { return days()->CurrentDay == 1; }, 3) - restarted, 2, 1.5 / 60);
}

TEST_F(Pause, BackToTheMenuRunsTimeAgain) {
    startFree();
    tapKey("Escape");
    tap("GameFlow/PauseManager/PauseMenu/MenuButton");
    EXPECT_EQ(scene().name(), "Menu");
    EXPECT_FALSE(Paused::IsPaused);
    // The scale belongs to the world and not to the scene, so leaving a paused game has to put it
    // back.
    EXPECT_EQ(world->time.timeScale, 1);
}

TEST_F(Pause, ThePauseButtonAndResumeButtonWork) {
    startFree();
    tap("GameFlow/PauseManager/PauseButton");
    EXPECT_TRUE(Paused::IsPaused);
    tap("GameFlow/PauseManager/PauseMenu/ResumeButton");
    EXPECT_FALSE(Paused::IsPaused);
    EXPECT_EQ(world->time.timeScale, 1);
}

TEST_F(Pause, SlidersStartFromTheStoreAndWriteBack) {
    // A named file lets the test open a second store on it and see what was really saved.
    const std::filesystem::path file = root / "settings.json";
    startFree(
        [](SettingsStore& s) {
            s.writeFloat("MasterVolume", 0.4f);
            s.writeFloat(keys::Sensitivity, 14);
        },
        file);
    auto* volume = at("GameFlow/PauseManager/PauseMenu/VolumeSlider")->get<Slider>();
    auto* sens = at("GameFlow/PauseManager/PauseMenu/SensitivitySlider")->get<Slider>();
    AudioService* audio = world->service<AudioService>();
    EXPECT_FLOAT_EQ(volume->value, 0.4f);
    EXPECT_FLOAT_EQ(audio->masterVolume(), 0.4f);
    EXPECT_EQ(sens->value, 14);
    EXPECT_EQ(world->settings().readInt(keys::SettingsSaved), 1);
    // The menu has not been opened yet, so the sliders above took their values while it was
    // hidden.
    EXPECT_FALSE(active("GameFlow/PauseManager/PauseMenu"));

    volume->SetValue(0.7f);
    // No frame runs between SetValue and these checks: the slider's change reaches the audio
    // service and the store within the call.
    EXPECT_FLOAT_EQ(audio->masterVolume(), 0.7f);
    EXPECT_FLOAT_EQ(world->settings().readFloat("MasterVolume"), 0.7f);
    sens->SetValue(20);
    // The sensitivity is saved at once, without waiting for a frame.
    EXPECT_EQ(SettingsStore(file).readFloat(keys::Sensitivity), 20);
}

TEST_F(Pause, AFreshStoreGetsItsDefaults) {
    startFree();
    EXPECT_EQ(at("GameFlow/PauseManager/PauseMenu/SensitivitySlider")->get<Slider>()->value, 2);
    EXPECT_EQ(at("GameFlow/PauseManager/PauseMenu/VolumeSlider")->get<Slider>()->value, 1);
    // The fallback of -1 tells a default that was written from a key that is still missing.
    EXPECT_FLOAT_EQ(world->settings().readFloat("MasterVolume", -1), 1) << "written back";
}

}  // namespace
}  // namespace orv::test
