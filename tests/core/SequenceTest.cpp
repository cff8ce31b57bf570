// Timed sequences and game time.
#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace orv {
namespace {

// Timer's coroutines note a text and the frame number in marks; the tests start them, run the
// world for a number of frames and read the marks back. startSequence runs a coroutine at once up
// to its first wait, and later frames resume it when that wait is over. Unless a test passes
// another length, a frame is a sixtieth of a second, which is what the frame counts rest on. The
// last tests check physics steps against game time and the ranges of Random.
class Timer : public Component {
public:
    std::vector<std::pair<std::string, uint64_t>> marks;  // what happened, on which frame
    bool flag = false;
    void mark(const std::string& what) { marks.emplace_back(what, time().frameCount); }

    // The text is taken by value because a coroutine keeps its parameters across waits; a
    // reference to the caller's temporary string would dangle by the time it is marked.
    Sequence waitThenMark(double seconds, std::string what) {
        co_await wait(seconds);
        mark(what);
    }
    // Has no end of its own, so it runs until it is stopped or its object is deactivated.
    Sequence everyFrame() {
        for (;;) {
            mark("tick");
            co_await nextFrame();
        }
    }
    Sequence stopsItself() {
        mark("before");
        // This stops the calling sequence too, but does not cut it off: the code goes on to the
        // next co_await and is never resumed from there.
        stopAllSequences();
        mark("still runs to its next wait");
        co_await wait(1);
        mark("never");
    }
    Sequence waitsForFlag() {
        while (!flag) co_await nextFrame();
        mark("flag");
    }
    Sequence unscaledWait() {
        co_await waitUnscaled(0.5);
        mark("real");
    }
};

struct SequenceTest : ::testing::Test {
    // Members are initialised in the order they are declared, and each one below is made from the
    // one above.
    std::unique_ptr<World> world = test::makeWorld();
    Scene& scene = world->emptyScene();
    SceneObject* obj = scene.create("T");
    Timer* timer = obj->add<Timer>();
};

TEST_F(SequenceTest, WaitsEndOnTheFrameTheirTimeIsReached) {
    // At 60 frames per second, 7 s is 420 frames and 10.5 s is 630.
    timer->startSequence(timer->waitThenMark(7, "seven"));
    timer->startSequence(timer->waitThenMark(10.5, "ten and a half"));
    timer->startSequence(timer->waitThenMark(0, "zero waits a frame"));
    test::run(*world, 700);
    ASSERT_EQ(timer->marks.size(), 3u);
    // Started last but marked first, and on frame 1 and not 0: a wait of zero still gives up the
    // current frame.
    EXPECT_EQ(timer->marks[0], std::make_pair(std::string("zero waits a frame"), uint64_t(1)));
    EXPECT_EQ(timer->marks[1], std::make_pair(std::string("seven"), uint64_t(420)));
    EXPECT_EQ(timer->marks[2], std::make_pair(std::string("ten and a half"), uint64_t(630)));
}

TEST_F(SequenceTest, TimeScaleZeroHoldsWaitsAndGameTime) {
    timer->startSequence(timer->waitThenMark(1, "done"));
    // Thirty frames use up half of the one-second wait.
    test::run(*world, 30);
    world->time.timeScale = 0;
    double frozen = world->time.time;
    test::run(*world, 600);
    EXPECT_TRUE(timer->marks.empty()) << "paused time does not count";
    // Exact equality is right, since a scale of zero adds nothing at all.
    EXPECT_EQ(world->time.time, frozen);
    timer->startSequence(timer->unscaledWait());
    // Half a second is 30 frames; one more leaves room for rounding.
    test::run(*world, 31);
    ASSERT_EQ(timer->marks.size(), 1u) << "real-time waits go on while paused";
    EXPECT_EQ(timer->marks[0].first, "real");
    world->time.timeScale = 1;
    // The 30 frames before the pause and these 30 make up the full second.
    test::run(*world, 30);
    EXPECT_EQ(timer->marks.back().first, "done");
}

TEST_F(SequenceTest, StartRunsToTheFirstWaitAndStopEndsIt) {
    SequenceId id = timer->startSequence(timer->everyFrame());
    ASSERT_EQ(timer->marks.size(), 1u) << "runs at once up to its first wait";
    test::run(*world, 3);
    // One mark from the start and one for each of the three frames.
    EXPECT_EQ(timer->marks.size(), 4u);
    timer->stopSequence(id);
    test::run(*world, 3);
    EXPECT_EQ(timer->marks.size(), 4u);
    EXPECT_EQ(scene.sequences().runningCount(), 0u);
}

TEST_F(SequenceTest, ASequenceCanStopItselfAndFinishesItsStep) {
    timer->startSequence(timer->stopsItself());
    // Twice the length of the one-second wait, so a resumed sequence would have added "never".
    test::run(*world, 120);
    ASSERT_EQ(timer->marks.size(), 2u);
    EXPECT_EQ(timer->marks[1].first, "still runs to its next wait");
    EXPECT_EQ(scene.sequences().runningCount(), 0u);
}

TEST_F(SequenceTest, SequencesEndWithTheirOwnerOrItsObjectsActiveFlag) {
    timer->startSequence(timer->everyFrame());
    obj->setActive(false);
    // No frame has run since setActive, so the sequence must end within that call.
    EXPECT_EQ(scene.sequences().runningCount(), 0u) << "an inactive object runs no sequences";
    obj->setActive(true);
    timer->startSequence(timer->waitThenMark(1, "x"));
    scene.destroy(obj);
    test::run(*world, 120);  // the sanitizer build catches a dangling resume here
    EXPECT_EQ(scene.sequences().runningCount(), 0u);
}

TEST_F(SequenceTest, PollingForAFlag) {
    timer->startSequence(timer->waitsForFlag());
    test::run(*world, 5);
    EXPECT_TRUE(timer->marks.empty());
    timer->flag = true;
    test::run(*world, 1);
    ASSERT_EQ(timer->marks.size(), 1u);
}

TEST(TimeTest, AWaitInANewSceneCountsFromWhenTheSceneLoaded) {
    auto world = test::makeWorld();
    world->emptyScene();
    test::run(*world, 600);  // ten seconds into the run
    Scene& later = world->emptyScene("Later");
    auto* t = later.create("T")->add<Timer>();
    t->startSequence(t->waitThenMark(2, "two"));
    // Two seconds are 120 frames, so this stops one short. Counted from the start of the run, the
    // wait would already be over.
    test::run(*world, 119);
    EXPECT_TRUE(t->marks.empty());
    test::run(*world, 1);
    EXPECT_EQ(t->marks.size(), 1u);
}

TEST(TimeTest, PhysicsStepsFollowGameTime) {
    auto world = test::makeWorld();
    world->emptyScene();
    // A type local to the test, added directly and never named in scene data, so it has no
    // reflect.
    struct Counter : Component {
        int steps = 0;
        void fixedUpdate() override { ++steps; }
    };
    auto* c = world->scene()->create("C")->add<Counter>();
    test::run(*world, 60);  // one second at 0.02 s a step
    EXPECT_EQ(c->steps, 50);
    world->time.timeScale = 0.5f;
    test::run(*world, 60);
    // At half speed 60 frames are 0.5 s of game time, or 25 steps on top of the 50.
    EXPECT_EQ(c->steps, 75);
    test::run(*world, 1, 5.0f);  // a long stall is cut to a third of a second
    // The time scale still applies after the cut: a third of a second at half speed is about 0.167
    // s, which holds 8 whole steps of 0.02 s.
    EXPECT_EQ(c->steps, 75 + 8);
}

TEST(RandomTest, RangesExcludeTheUpperBoundAndWaypointsNeverRepeat) {
    Random r(42);
    std::vector<int> seen(5, 0);
    // No index equals -1, so the first pick is free to be any of the four.
    int last = -1;
    for (int i = 0; i < 5000; ++i) {
        int v = r.range(0, 5);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);
        ++seen[v];
        int w = r.nextIndex(4, last);
        ASSERT_NE(w, last);
        last = w;
    }
    // 5000 draws over 5 values average 1000 each, and the fixed seed gives the same counts on
    // every run.
    for (int n : seen) EXPECT_GT(n, 800) << "roughly uniform";
    EXPECT_EQ(r.range(3, 3), 3) << "an empty range gives its lower bound";
    EXPECT_EQ(r.nextIndex(1, 0), 0) << "one waypoint can only repeat";
    Random a(7), b(7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
}

}  // namespace
}  // namespace orv
