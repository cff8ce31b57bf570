// The display time of the message texts and the loading text.
#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "game/LoadingDetail.h"
#include "game/TextManager.h"
#include "support/TestWorld.h"

namespace orv::test {
namespace {

class Messages : public testing::Test {
protected:
    static constexpr float dt = 1.0f / 60;
    std::unique_ptr<World> world = makeWorld(true);
    Scene* scene = &world->emptyScene("Scene");
    SceneObject* message = scene->create("Hint");
    TextManager* timer = message->add<TextManager>();

    // Game seconds until the message hides itself, or -1.
    double shownFor(double limit = 10) {
        // Measures game time, not frames, and checks after every frame, so the result is exact to
        // one frame. A message still visible at the limit gives -1.
        const double from = world->time.time;
        for (int i = 0; i < int(limit / dt); ++i) {
            run(*world, 1);
            if (!message->activeSelf()) return world->time.time - from;
        }
        return -1;
    }
};

TEST_F(Messages, DisplayTimes) {
    // The count runs down by 1.7 a second: from 5 it lasts about 2.94 s, from the 4 that Add sets
    // about 2.35 s.
    EXPECT_NEAR(shownFor(), 5 / 1.7, dt) << "a first showing without Add";
    message->setActive(true);
    timer->Add();
    EXPECT_NEAR(shownFor(), 4 / 1.7, dt) << "a restarted message";
    message->setActive(true);
    // Activating the object does not refill the count, which the last showing used up; only Add
    // does.
    EXPECT_NEAR(shownFor(), dt, 1e-4) << "shown again without Add: gone on the next frame";
}

TEST_F(Messages, ShownAgainWhileVisibleGetsItsFullTimeBack) {
    timer->Add();
    run(*world, 120);  // 2 of its 2.35 s
    ASSERT_TRUE(message->activeSelf());
    timer->Add();
    // The full time counts from the second Add: without the refill only about 0.35 s would remain.
    EXPECT_NEAR(shownFor(), 4 / 1.7, dt);
}

TEST_F(Messages, StopHidesAtOnce) {
    timer->Stop();
    EXPECT_FALSE(message->activeSelf());
    EXPECT_EQ(timer->TimeF, 0);
}

TEST_F(Messages, NoTimeRunsDownWhilePaused) {
    timer->Add();
    world->time.timeScale = 0;
    // Ten seconds of frames at time scale 0, far longer than the message would otherwise last,
    // must not take anything off the count.
    run(*world, 600);
    EXPECT_TRUE(message->activeSelf());
    EXPECT_EQ(timer->TimeF, 4);
}

TEST(LoadingText, CyclesItsDotsEveryTenthOfASecond) {
    auto world = makeWorld(true);
    Scene& scene = world->emptyScene("Menu");
    auto* text = scene.create("Loading")->add<Text>();
    scene.find("Loading")->add<LoadingDetail>()->Text = text;
    std::vector<std::string> seen;
    // 24 steps of 0.025 s make 0.6 s, or six changes after the first text. Only changes are
    // recorded, so the list has seven entries and wraps from three dots to one.
    for (int i = 0; i < 24; ++i) {
        run(*world, 1, 0.025f);
        if (seen.empty() || seen.back() != text->text) seen.push_back(text->text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Loading.", "Loading..", "Loading...", "Loading.", "Loading..",
                                              "Loading...", "Loading."}));
}

}  // namespace
}  // namespace orv::test
