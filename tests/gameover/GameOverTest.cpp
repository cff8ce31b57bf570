// The game over on the shipped game scene: the last day is lost as a player
// loses it (free play on the last day, then a death), and what follows is
// watched frame by frame until the menu loads.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "atmosphere/BGManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Graphic.h"
#include "enemies/AI_Orvella.h"
#include "enemies/Eyes_Orvella.h"
#include "game/Days.h"
#include "game/Gameovers.h"
#include "game/Paused.h"
#include "game/PlayerStatus.h"
#include "game/SettingsKeys.h"
#include "player/MobileFPS.h"
#include "support/TestWorld.h"

namespace orv::test {
namespace {

constexpr float dt = 1.0f / 60;

class GameOver : public testing::Test {
protected:
    std::unique_ptr<World> world;

    void TearDown() override {
        world.reset();
        Paused::IsPaused = false;
    }

    void start(const std::function<void(SettingsStore&)>& settings) {
        Paused::IsPaused = false;
        world = makeWorld(true);
        settings(world->settings());
        std::vector<std::string> errors;
        ASSERT_TRUE(world->loadSceneNow("Scene", &errors)) << (errors.empty() ? "" : errors[0]);
    }

    Scene& scene() { return *world->scene(); }
    bool inMenu() { return scene().name() == "Menu"; }
    Gameovers* gameOver() { return scene().findComponent<Gameovers>(true); }
    SceneObject* at(const std::string& path) { return scene().findPath(path); }
    bool active(const std::string& path) {
        SceneObject* o = at(path);
        return o && o->activeInHierarchy();
    }
    float blackShown() { return at("GameOvers/GameOverCanvas/Black")->get<Image>()->color.w; }
    int gameOverWhich() { return world->settings().readInt(keys::GameOverWhich); }

    void frame() { run(*world, 1, dt); }
    double runUntil(const std::function<bool()>& done, double limit = 60) {
        return test::runUntil(*world, done, limit, dt);
    }
    bool freeToPlay() { return !active("GameFlow/BedRig") && active("GameFlow/PauseManager"); }

    // Plays into the first day, makes it the last one and dies: the game time
    // the game over begins (the black screen is up), or -1.
    double loseTheLastDay() {
        if (runUntil([&] { return freeToPlay(); }) < 0) return -1;
        scene().findComponent<Days>(true)->CurrentDay = 5;
        scene().findComponent<PlayerStatus>(true)->NormalDeath();
        return runUntil([&] { return gameOver()->AbleBlack || inMenu(); }, 10);
    }
};

TEST_F(GameOver, WithOrvellaOffBelowExtremeTheMenuComesAtOnce) {
    for (int diff : {0, 1, 2}) {
        SCOPED_TRACE("Diff " + std::to_string(diff));
        start([&](SettingsStore& s) {
            s.writeInt(keys::Diff, diff);
            s.writeInt(keys::Orvella, 0);
            s.writeInt(keys::GameOverWhich, 2);
        });
        const double began = loseTheLastDay();
        ASSERT_GT(began, 0);
        EXPECT_FALSE(active("GameOvers/Scene3")) << "no cut scene";
        const double menu = runUntil([&] { return inMenu(); }, 1);
        EXPECT_NEAR(menu - began, dt, dt / 2) << "the frame after the call, once its one frame's wait is over";
        EXPECT_EQ(gameOverWhich(), 2) << "the rotation stays where it was";
    }
}

// Each stored value plays its scene through its own camera and clip, stores
// the next one, and the scene's last event closes the game over.
TEST_F(GameOver, TheRotationPlaysEachCutSceneInTurnAndEndsInTheMenu) {
    struct Row {
        int which, extras;
        const char* scene;   // shown for the cut scene
        const char* camera;  // the camera that renders it
        int next;
        bool inHouse, inAttic;
    } table[] = {
        {0, 0, "GameOvers/Scene1", "GameOvers/Scene1/Cam2", 1, false, false},
        {1, 0, "GameOvers/Scene2", "GameOvers/Scene2/Cam", 2, false, false},
        {2, 0, "GameOvers/Scene3", "GameOvers/Scene3/Cam", 3, true, false},
        {3, 0, "GameOvers/Scene4", "GameOvers/Scene4/Cam", 4, false, false},
        {4, 1, "GameOvers/Robo/Stage", "GameOvers/Robo/Cam", 0, false, true},
        {4, 0, "GameOvers/Scene1", "GameOvers/Scene1/Cam2", 1, false, false},
        {9, 1, "GameOvers/Scene1", "GameOvers/Scene1/Cam2", 1, false, false},  // never stored by the game
    };
    const std::vector<std::string> scenes = {"GameOvers/Scene1", "GameOvers/Scene2", "GameOvers/Scene3",
                                             "GameOvers/Scene4", "GameOvers/Robo/Stage"};
    for (const Row& row : table) {
        SCOPED_TRACE("GameOverWhich " + std::to_string(row.which) + ", Extras " + std::to_string(row.extras));
        start([&](SettingsStore& s) {
            s.writeInt(keys::Diff, 1);
            s.writeInt(keys::Orvella, 1);
            s.writeInt(keys::Extras, row.extras);
            s.writeInt(keys::GameOverWhich, row.which);
        });
        ASSERT_GT(loseTheLastDay(), 0);
        frame();
        frame();
        EXPECT_EQ(gameOverWhich(), row.next);
        for (const std::string& other : scenes) EXPECT_EQ(active(other), other == row.scene) << other;
        BGManager* music = scene().findComponent<BGManager>(true);
        EXPECT_EQ(music->InHouse, row.inHouse);
        EXPECT_EQ(music->InAttic, row.inAttic);
        EXPECT_FALSE(music->InCellar || music->InOutside || music->OrvellaHunting || music->MomHunting);
        EXPECT_FALSE(active("GameFlow/MusicManager/MusicG/CellarMusic"));
        EXPECT_FALSE(RenderSettings::of(scene()).fog) << "no fog over the cut scenes";

        bool cameraSeen = false, textSeen = false;
        const double menu = runUntil(
            [&] {
                const Camera* main = Camera::main(scene());
                cameraSeen |= main && &main->object() == at(row.camera);
                textSeen |= active("GameOvers/GameOverCanvas/TextEnd");
                return inMenu();
            },
            30);
        EXPECT_TRUE(cameraSeen) << "the cut scene is seen through " << row.camera;
        EXPECT_TRUE(textSeen) << "the closing text came before the menu";
        EXPECT_GT(menu, 0);
        EXPECT_EQ(gameOverWhich(), row.next) << "the menu keeps it";
    }
}

// The first scene: the house's Orvella stands still on the stairs, the small
// door of the set flung open.
TEST_F(GameOver, TheFirstSceneStandsOrvellaStillOnTheStairs) {
    start([&](SettingsStore& s) {
        s.writeInt(keys::Orvella, 1);
        s.writeInt(keys::GameOverWhich, 0);
    });
    ASSERT_GT(loseTheLastDay(), 0);
    frame();
    SceneObject* orvella = at("OrvellaParent");
    ASSERT_NE(orvella, nullptr);
    EXPECT_TRUE(orvella->activeInHierarchy());
    EXPECT_FALSE(orvella->get<AI_Orvella>()->enabled());
    EXPECT_FALSE(orvella->getInChildren<Eyes_Orvella>(true)->enabled());
    EXPECT_FALSE(orvella->get<NavMeshAgent>()->enabled());
    EXPECT_TRUE(orvella->get<AI_Orvella>()->Anim->isPlaying("idle"));
    SceneObject* stairs = at("House/HouseMarkers/Places/PosOrvellaStairs");
    EXPECT_LT(glm::distance(orvella->position(), stairs->position()), 1e-4f);
    runUntil([] { return false; }, 0.2);
    EXPECT_NEAR(at("GameOvers/Scene1/SmallDoor/Hinge")->localEulerAngles().y, 360 - 100, 0.5)
        << "the one-second swing, ten times as fast";
}

// Her steps down the stairs are heard, one a step, from her own figure.
TEST_F(GameOver, TheFirstSceneLetsHerStepsDownTheStairsBeHeard) {
    start([&](SettingsStore& s) {
        s.writeInt(keys::Orvella, 1);
        s.writeInt(keys::GameOverWhich, 0);
    });
    ASSERT_GT(loseTheLastDay(), 0);
    SceneObject* figure = at("GameOvers/Scene1/Orvella/Figure");
    ASSERT_NE(figure, nullptr);
    auto* feet = figure->get<AudioSource>();
    ASSERT_NE(feet, nullptr);
    ASSERT_GT(runUntil([&] { return figure->activeInHierarchy(); }, 20), 0) << "she comes";
    std::set<std::string> heard;
    int steps = 0;
    for (int i = 0; i < int(2.5 / dt) && figure->activeInHierarchy(); ++i) {
        frame();
        steps += int(feet->oneShots().size());
        for (const auto& shot : feet->oneShots()) heard.insert(shot.clip->name);
        feet->stop();
    }
    EXPECT_GE(steps, 10) << "twelve steps at three times the pace: one every 1/6 s";
    EXPECT_EQ(heard, (std::set<std::string>{"orvella_footstep_1", "orvella_footstep_2"}));
}

TEST_F(GameOver, AtExtremeTheCutScenePlaysEvenWithOrvellaOff) {
    for (int diff : {3, 4}) {
        SCOPED_TRACE("Diff " + std::to_string(diff));
        start([&](SettingsStore& s) {
            s.writeInt(keys::Diff, diff);
            s.writeInt(keys::Orvella, 0);
            s.writeInt(keys::GameOverWhich, 3);
        });
        ASSERT_GT(loseTheLastDay(), 0);
        frame();
        frame();
        EXPECT_TRUE(active("GameOvers/Scene4"));
        EXPECT_EQ(gameOverWhich(), 4);
    }
}

// The black covers the last death, clears as the scene's clip fades in (2 a
// second, shown a frame late), and comes back at its fade out (1.5 a second).
TEST_F(GameOver, TheBlackFadesInAndOutWithTheCutScene) {
    start([&](SettingsStore& s) {
        s.writeInt(keys::Orvella, 1);
        s.writeInt(keys::GameOverWhich, 1);  // the guillotine: fade at 0.05 s, fade out at 4.22 s
    });
    ASSERT_GT(loseTheLastDay(), 0);
    Gameovers* go = gameOver();
    EXPECT_TRUE(active("GameOvers/GameOverCanvas/Black"));
    EXPECT_FALSE(active("GameFlow/Overlay/BlackScreen")) << "the day cycle's black gives way";
    EXPECT_EQ(blackShown(), 1);

    ASSERT_GT(runUntil([&] { return go->Fadin; }, 1), 0);
    const float computed = go->BlackColor.w;
    frame();
    EXPECT_FLOAT_EQ(blackShown(), computed) << "the colour shown is last frame's";
    EXPECT_NEAR(go->BlackColor.w, computed - 2 * dt, 1e-5);
    const double clear = runUntil([&] { return blackShown() == 0; }, 2);
    ASSERT_GT(clear, 0);

    const double fadeOut = runUntil([&] { return !go->Fadin; }, 6);
    ASSERT_GT(fadeOut, 0);
    const double black = runUntil([&] { return blackShown() == 1; }, 2);
    EXPECT_NEAR(black - fadeOut, 1 / 1.5, 2.5 * dt);
}

// The closing: the text 2 s after Send, its fade 4 s later over 1.5 s, and the
// menu 3.5 s after that.
TEST_F(GameOver, TheClosingTextFadesBeforeTheMenu) {
    start([&](SettingsStore& s) {
        s.writeInt(keys::Orvella, 1);
        s.writeInt(keys::GameOverWhich, 3);
    });
    ASSERT_GT(loseTheLastDay(), 0);
    const double text = runUntil([&] { return active("GameOvers/GameOverCanvas/TextEnd"); }, 20);
    ASSERT_GT(text, 0);
    Graphic* label = at("GameOvers/GameOverCanvas/TextEnd")->get<Graphic>();
    const double fadeStart = runUntil([&] { return label->color.w < 1; }, 6);
    EXPECT_NEAR(fadeStart - text, 4, 1.5 * dt);
    for (int i = 0, n = int(0.75 / dt); i < n; ++i) frame();
    EXPECT_NEAR(label->color.w, 0.5, 0.05);
    const double menu = runUntil([&] { return inMenu(); }, 6);
    EXPECT_NEAR(menu - text, 7.5, 1.5 * dt);
}

TEST_F(GameOver, TheBearTrapSceneShowsTheTrapOfTheChosenLook) {
    for (int nightmare : {0, 1}) {
        SCOPED_TRACE("Textures " + std::to_string(nightmare));
        start([&](SettingsStore& s) {
            s.writeInt(keys::Orvella, 1);
            s.writeInt(keys::Textures, nightmare);
            s.writeInt(keys::GameOverWhich, 3);
        });
        const double gameOverAt = loseTheLastDay();
        ASSERT_GT(gameOverAt, 0);
        frame();
        frame();
        EXPECT_EQ(active("GameOvers/Scene4/BearTrap"), nightmare == 0);
        EXPECT_EQ(active("GameOvers/Scene4/BearTrapNM"), nightmare == 1);
        // The jaws snap shut as the foot comes down.
        SceneObject* jaw = at(nightmare ? "GameOvers/Scene4/BearTrapNM/JawA" : "GameOvers/Scene4/BearTrap/JawA");
        const double shut = runUntil([&] { return jaw->localEulerAngles().z > 81; }, 3);
        EXPECT_NEAR(shut, gameOverAt + 1.55 + 0.08, 0.1);
    }
}

// The car backs up, then drives at the camera on the floor.
TEST_F(GameOver, TheCarSceneDrivesAtThePlayer) {
    start([&](SettingsStore& s) {
        s.writeInt(keys::Orvella, 1);
        s.writeInt(keys::GameOverWhich, 2);
    });
    ASSERT_GT(loseTheLastDay(), 0);
    SceneObject* car = at("GameOvers/Scene3/Car");
    SceneObject* cam = at("GameOvers/Scene3/Cam");
    EXPECT_FALSE(active("GameOvers/Scene3/Car/OrvellaInCar"));
    ASSERT_GT(runUntil([&] { return active("GameOvers/Scene3/Car/Start"); }, 3), 0);
    EXPECT_TRUE(active("GameOvers/Scene3/Car/OrvellaInCar"));
    const float parked = glm::distance(car->position(), cam->position());
    ASSERT_GT(runUntil([&] { return car->get<Animation>()->isPlaying("CarForward"); }, 5), 0);
    const float backedUp = glm::distance(car->position(), cam->position());
    EXPECT_GT(backedUp, parked + 1.5f);
    ASSERT_GT(runUntil([&] { return !gameOver()->Fadin; }, 5), 0);
    EXPECT_LT(glm::distance(car->position(), cam->position()), 3) << "it is on the player as the black comes";
}

// A death shows the pause layer; the game over takes it away again: no
// pause button over a cut scene, and back does not pause it either.
TEST_F(GameOver, NoPauseOverTheCutScenes) {
    start([&](SettingsStore& s) {
        s.writeInt(keys::Orvella, 1);
        s.writeInt(keys::GameOverWhich, 1);
    });
    ASSERT_GT(loseTheLastDay(), 0);
    // Back is pressed every half second until the menu comes.
    for (int i = 0; i < 60 && !inMenu(); ++i) {
        EXPECT_FALSE(active("GameFlow/PauseManager/PauseButton")) << "at " << world->time.time;
        tapKey(*world, "Escape", dt);
        EXPECT_FALSE(Paused::IsPaused) << "at " << world->time.time;
        runUntil([&] { return inMenu(); }, 0.5);
    }
    EXPECT_TRUE(inMenu());
}

// Back pressed in the very frame the last death ends cannot leave the game
// paused behind the hidden pause layer.
TEST_F(GameOver, BackInTheFrameOfTheGameOverDoesNotFreezeIt) {
    auto settings = [](SettingsStore& s) {
        s.writeInt(keys::Orvella, 1);
        s.writeInt(keys::GameOverWhich, 1);
    };
    auto dieOnTheLastDay = [&] {
        ASSERT_GT(runUntil([&] { return freeToPlay(); }), 0);
        scene().findComponent<Days>(true)->CurrentDay = 5;
        scene().findComponent<PlayerStatus>(true)->NormalDeath();
    };
    start(settings);
    dieOnTheLastDay();
    int frames = 0;  // from the death to the frame the game over begins in
    for (; frames < 600 && !gameOver()->AbleBlack; ++frames) frame();
    ASSERT_LT(frames, 600);

    start(settings);
    dieOnTheLastDay();
    for (int i = 1; i < frames; ++i) frame();
    world->input.beginFrame();
    world->input.keyPress("Escape");
    world->step(dt);
    world->input.beginFrame();
    world->input.keyRelease("Escape");
    ASSERT_TRUE(gameOver()->AbleBlack) << "the game over began in that frame";
    EXPECT_FALSE(Paused::IsPaused);
    EXPECT_EQ(world->time.timeScale, 1);
    EXPECT_GT(runUntil([&] { return inMenu(); }, 30), 0);
}

// The touch controls show only while the player may move and the game runs.
TEST_F(GameOver, TheTouchControlsFollowThePlayer) {
    start([&](SettingsStore& s) { s.writeInt(keys::FPSCHOOSER, 2); });
    frame();
    EXPECT_EQ(world->app.targetFrameRate, 90);
    EXPECT_FALSE(active("Player/PlayerControls")) << "not while waking up in bed";
    ASSERT_GT(runUntil([&] { return freeToPlay(); }), 0);
    frame();
    EXPECT_TRUE(active("Player/PlayerControls"));
    EXPECT_TRUE(active("GameFlow/PauseManager/PauseButton"));
    Paused::IsPaused = true;
    frame();
    EXPECT_FALSE(active("Player/PlayerControls"));
    EXPECT_FALSE(active("GameFlow/PauseManager/PauseButton"));
    Paused::IsPaused = false;
    scene().findComponent<MobileFPS>(true)->isAllowedToMove = false;
    frame();
    EXPECT_FALSE(active("Player/PlayerControls"));
    EXPECT_TRUE(active("GameFlow/PauseManager/PauseButton"));
}

}  // namespace
}  // namespace orv::test
