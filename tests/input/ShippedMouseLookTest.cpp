// The desktop's mouse in the shipped game, through the real SDL input: it is
// held, and turns the view, whenever the player is free to move (from the
// first morning on, without a click), and let go while paused and in the cut
// scenes (the wake-up, a death).
#include "render/GlFixture.h"
#include "engine/platform/SdlInput.h"
#include "game/Paused.h"
#include "game/PlayerStatus.h"
#include "player/MobileFPS.h"

namespace orv::test {
namespace {

class ShippedMouseLookTest : public GlTest {
protected:
    std::unique_ptr<SdlInput> input;
    SceneObject* player = nullptr;
    MobileFPS* fps = nullptr;

    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Paused::IsPaused = false;
        // Like the display itself, the keyboard focus is the environment's to give.
        if (!takeFocus()) GTEST_SKIP() << "the display never gave the test window the keyboard focus";
        input = std::make_unique<SdlInput>(window->sdl());
        world->settings().writeInt("Orvella", 0);
        ASSERT_TRUE(world->loadSceneNow("Scene"));
        player = world->scene()->findIncludingInactive("Player");
        ASSERT_TRUE(player);
        fps = player->get<MobileFPS>();
    }
    void TearDown() override {
        input.reset();
        GlTest::TearDown();
        Paused::IsPaused = false;
    }
    // One frame of the windowed loop: the events pushed since the last, then the game.
    void frame() {
        input->beginFrame(*world);
        for (SDL_Event e; SDL_PollEvent(&e);) input->handle(e, *world);
        input->endFrame(*world, 1.0f / 60);
        world->step(1.0f / 60);
    }
    bool free() const { return player->activeInHierarchy() && fps->isAllowedToMove && !Paused::IsPaused; }
    static void key(SDL_Scancode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = k;
        SDL_PushEvent(&e);
    }
    void tapEscape() {
        key(SDL_SCANCODE_ESCAPE, true);
        frame();
        key(SDL_SCANCODE_ESCAPE, false);
        frame();
        frame();
    }
};

TEST_F(ShippedMouseLookTest, HeldWhileThePlayerIsFreeAndLetGoOtherwise) {
    bool heldInTheWakeUp = false;
    int frames = 0;
    for (; !free() && frames < 60 * 30; ++frames) {
        frame();
        heldInTheWakeUp = heldInTheWakeUp || input->captured();
    }
    ASSERT_TRUE(free()) << "the first morning let the player go";
    EXPECT_FALSE(heldInTheWakeUp) << "the caption and the wake-up are cut scenes";
    frame();
    frame();
    EXPECT_TRUE(input->captured()) << "day 1 looks with the mouse without a click";

    tapEscape();
    ASSERT_TRUE(Paused::IsPaused);
    EXPECT_FALSE(input->captured()) << "paused";
    tapEscape();
    ASSERT_FALSE(Paused::IsPaused);
    EXPECT_TRUE(input->captured()) << "back in play";

    world->scene()->findComponent<PlayerStatus>(true)->NormalDeath();
    frame();
    frame();
    EXPECT_FALSE(input->captured()) << "a death is a cut scene";
}

}  // namespace
}  // namespace orv::test
