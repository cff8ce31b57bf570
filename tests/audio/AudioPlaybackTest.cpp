// When sounds play and end, in game time: what the game's sequences rely on.
#include "AudioTestSupport.h"

namespace orv {
namespace {

using test::AudioWorld;
using test::halfSecond;
using test::tone;

// Records in its update what a source reports, frame by frame.
class PlayingProbe : public Component {
public:
    Ref<AudioSource> source;
    std::vector<bool> seen;  // isPlaying() in the update of frame 1, 2, ...
    void update() override { seen.push_back(source->isPlaying()); }
};

TEST(AudioPlayback, EndsOnTheFrameItsGameTimeReachesTheLength) {
    struct Case {
        float dt;
        float pitch;
        int64_t frames;  // of the clip, at 22050 Hz
        int lastPlayingFrame;
    };
    const Case cases[] = {
        {1.0f / 60, 1, 11025, 29},   // 0.5 s: the 30th frame reaches it
        {1.0f / 60, 2, 11025, 14},   // twice the rate, half the time
        {1.0f / 30, 0.5f, 11025, 29},
        {1.0f / 50, 1, 11025, 24},   // 0.02 s in float sums to a hair under 0.5
        {1.0f / 144, 1, 11025, 71},
        {1.0f / 60, 1, 11026, 30},   // one sample longer spills into the next frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt << " pitch " << c.pitch << " frames " << c.frames);
        AudioWorld w;
        AudioSource* s = w.source(tone(c.frames));
        s->pitch = c.pitch;
        auto* probe = w.scene->create("Probe")->add<PlayingProbe>();
        probe->source = s;
        s->play();
        w.run(c.lastPlayingFrame + 3, c.dt);
        ASSERT_EQ(probe->seen.size(), static_cast<size_t>(c.lastPlayingFrame + 3));
        for (int f = 1; f <= c.lastPlayingFrame + 3; ++f)
            EXPECT_EQ(probe->seen[f - 1], f <= c.lastPlayingFrame) << "frame " << f;
        EXPECT_EQ(s->time(), 0.0f);  // back to the start once ended
    }
}

TEST(AudioPlayback, TimeIsTheGameTimeSincePlayTimesThePitch) {
    AudioWorld w;
    AudioSource* s = w.source(tone(22050));  // 1 s
    s->play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    w.run(12);
    EXPECT_NEAR(s->time(), 0.2, 1e-5);
    s->pitch = 1.5f;  // takes effect from the next frame on
    w.run(6);
    EXPECT_NEAR(s->time(), 0.35, 1e-5);
}

TEST(AudioPlayback, LoopingNeverStopsAndWrapsAround) {
    AudioWorld w;
    AudioSource* s = w.source(halfSecond());
    s->loop = true;
    s->play();
    for (int f = 1; f <= 600; ++f) {
        w.run(1);
        ASSERT_TRUE(s->isPlaying()) << "frame " << f;
    }
    EXPECT_NEAR(s->time(), 0.0, 1e-4);  // ten seconds: twenty whole loops
    w.run(10);
    EXPECT_NEAR(s->time(), 10.0 / 60, 1e-4);
    s->loop = false;  // the loop in progress plays out
    w.run(19);
    EXPECT_TRUE(s->isPlaying());
    w.run(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioPlayback, OneShotsOverlapAndEachEndsOnItsOwn) {
    AudioWorld w;
    auto main = tone(22050 / 6);  // 1/6 s: 10 frames
    AudioSource* s = w.source(main);
    s->play();
    s->playOneShot(halfSecond());
    w.run(15);                     // main has ended, the first shot is half way
    s->playOneShot(halfSecond(), 0.5f);
    EXPECT_EQ(s->mainVoice(), nullptr);
    ASSERT_EQ(s->oneShots().size(), 2u);
    EXPECT_EQ(s->oneShots()[1].volumeScale, 0.5f);
    w.run(14);
    EXPECT_EQ(s->oneShots().size(), 2u);
    w.run(1);                      // 0.5 s: the first shot ends, the second goes on
    ASSERT_EQ(s->oneShots().size(), 1u);
    EXPECT_NEAR(s->oneShots()[0].position, 0.25, 1e-5);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->clip, main);      // a one-shot leaves the clip alone
    EXPECT_EQ(s->time(), 0.0f);    // and is not the main clip's time
    w.run(14);
    EXPECT_TRUE(s->isPlaying());
    w.run(1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->oneShots().empty());
}

TEST(AudioPlayback, StopEndsTheOneShotsToo) {
    AudioWorld w;
    AudioSource* s = w.source(halfSecond());
    s->play();
    s->playOneShot(halfSecond());
    s->playOneShot(halfSecond());
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->oneShots().empty());
}

TEST(AudioPlayback, TimeScaleZeroHoldsEverySound) {
    AudioWorld w;
    AudioSource* s = w.source(halfSecond());
    s->play();
    s->playOneShot(halfSecond());
    w.run(15);
    w.world->time.timeScale = 0;
    w.run(600);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.25, 1e-5);
    ASSERT_EQ(s->oneShots().size(), 1u);
    EXPECT_NEAR(s->oneShots()[0].position, 0.25, 1e-5);
    w.world->time.timeScale = 1;
    w.run(14);
    EXPECT_TRUE(s->isPlaying());
    w.run(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioPlayback, ASourceOnRealTimePlaysOnWhileGameTimeStandsStill) {
    AudioWorld w;
    AudioSource* menuClick = w.source(halfSecond());
    menuClick->ignoreTimeScale = true;
    AudioSource* house = w.source(halfSecond());
    w.world->time.timeScale = 0;
    menuClick->play();
    house->play();
    w.run(14);
    EXPECT_TRUE(menuClick->isPlaying());
    EXPECT_NEAR(menuClick->time(), 14 / 60.0, 1e-4);
    w.run(16);
    EXPECT_FALSE(menuClick->isPlaying()) << "it ends after its half second of real time";
    EXPECT_TRUE(house->isPlaying());
    EXPECT_EQ(house->time(), 0.0f);
}

TEST(AudioPlayback, PauseHoldsTheClipAndTheOneShots) {
    AudioWorld w;
    AudioSource* s = w.source(halfSecond());
    s->play();
    w.run(10);
    s->pause();
    s->playOneShot(halfSecond());  // held with the rest
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    w.run(100);
    EXPECT_NEAR(s->time(), 10.0 / 60, 1e-5);
    EXPECT_EQ(s->oneShots()[0].position, 0.0);
    s->unPause();
    EXPECT_TRUE(s->isPlaying());
    w.run(20);                     // the main clip ends after its 30 frames of play
    EXPECT_EQ(s->mainVoice(), nullptr);
    EXPECT_TRUE(s->isPlaying());   // the shot has 10 frames to go
    w.run(10);
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioPlayback, PauseWithNothingPlayingDoesNotHoldTheNextPlay) {
    AudioWorld w;
    AudioSource* s = w.source(halfSecond());
    s->pause();
    EXPECT_FALSE(s->isPaused());
    s->playOneShot(halfSecond());
    EXPECT_TRUE(s->isPlaying());
}

TEST(AudioPlayback, StopAndPlayStartFromTheBeginning) {
    AudioWorld w;
    AudioSource* s = w.source(halfSecond());
    s->play();
    w.run(20);
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    w.run(5);
    s->play();
    EXPECT_EQ(s->time(), 0.0f);
    w.run(20);
    s->play();  // a restart while playing
    EXPECT_EQ(s->time(), 0.0f);
    w.run(29);
    EXPECT_TRUE(s->isPlaying());
    w.run(1);
    EXPECT_FALSE(s->isPlaying());
    s->pause();
    s->play();  // play also ends a pause, from the start
    EXPECT_FALSE(s->isPaused());
    EXPECT_TRUE(s->isPlaying());
}

TEST(AudioPlayback, SettingTheTimeSeeksWithinTheClip) {
    AudioWorld w;
    AudioSource* s = w.source(halfSecond());
    s->setTime(0.3f);  // nothing to seek while stopped
    EXPECT_EQ(s->time(), 0.0f);
    s->play();
    s->setTime(0.4f);
    w.run(5);
    EXPECT_TRUE(s->isPlaying());
    w.run(1);
    EXPECT_FALSE(s->isPlaying());

    s->play();
    s->setTime(-1);
    EXPECT_EQ(s->time(), 0.0f);
    s->setTime(7);  // clamped to the end: over on the next frame, even with time standing still
    EXPECT_EQ(s->time(), 0.5f);
    w.world->time.timeScale = 0;
    w.run(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioPlayback, NoClipOrAnEmptyClipPlaysNothing) {
    AudioWorld w;
    AudioSource* none = w.source(nullptr);
    none->play();
    none->playOneShot(nullptr);
    EXPECT_FALSE(none->isPlaying());
    AudioSource* empty = w.source(tone(0));
    empty->play();
    empty->playOneShot(tone(0));
    EXPECT_FALSE(empty->isPlaying());
    w.run(2);  // and nothing to divide by zero in a loop
    empty->loop = true;
    empty->play();
    w.run(2);
    EXPECT_FALSE(empty->isPlaying());
}

TEST(AudioPlayback, ChangingTheClipWaitsForTheNextPlay) {
    AudioWorld w;
    AudioSource* s = w.source(halfSecond());
    s->play();
    w.run(10);
    s->clip = tone(22050 * 4);
    w.run(20);
    EXPECT_FALSE(s->isPlaying());  // the half second started with ended
    s->play();
    w.run(100);
    EXPECT_TRUE(s->isPlaying());
}

TEST(AudioPlayback, DisablingStopsAndEnablingPlaysOnAwakeSoundsAgain) {
    AudioWorld w;
    AudioSource* onAwake = w.source(halfSecond());
    AudioSource* manual = w.source(halfSecond());
    manual->playOnAwake = false;
    onAwake->play();
    manual->play();
    w.run(10);
    onAwake->object().setActive(false);
    manual->setEnabled(false);
    EXPECT_FALSE(onAwake->isPlaying());
    EXPECT_FALSE(manual->isPlaying());
    w.run(10);
    onAwake->object().setActive(true);
    manual->setEnabled(true);
    EXPECT_TRUE(onAwake->isPlaying());
    EXPECT_EQ(onAwake->time(), 0.0f);
    EXPECT_FALSE(manual->isPlaying());
    EXPECT_EQ(w.service->sources().size(), 2u);
}

TEST(AudioPlayback, ACopyKeepsTheSettingsButNotThePlayback) {
    AudioWorld w;
    AudioSource* s = w.source(halfSecond());
    s->playOnAwake = false;
    s->volume = 0.3f;
    s->play();
    w.run(10);
    SceneObject* copy = w.scene->instantiate(s->object());
    auto* c = copy->get<AudioSource>();
    EXPECT_EQ(c->clip, s->clip);
    EXPECT_EQ(c->volume, 0.3f);
    EXPECT_FALSE(c->isPlaying());
    c->play();
    w.run(20);
    EXPECT_FALSE(s->isPlaying());  // each keeps its own time
    EXPECT_TRUE(c->isPlaying());
    EXPECT_EQ(w.service->sources().size(), 2u);
}

TEST(AudioPlayback, DestroyedSourcesLeaveTheService) {
    AudioWorld w;
    AudioSource* a = w.source(halfSecond());
    AudioSource* b = w.source(halfSecond());
    AudioSource* c = w.source(halfSecond());
    a->play();
    b->play();
    c->play();
    w.scene->destroy(&a->object());
    w.scene->destroy(b);
    w.run(1);
    ASSERT_EQ(w.service->sources().size(), 1u);
    EXPECT_EQ(w.service->sources()[0], c);
    w.run(29);
    EXPECT_FALSE(c->isPlaying());
}

TEST(AudioPlayback, PlayClipAtPointRemovesItsObjectWhenTheClipEnds) {
    AudioWorld w;
    Ref<SceneObject> shot = playClipAtPoint(*w.world, halfSecond(), vec3(3, 0, 4), 0.8f);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->name(), "One shot audio");
    EXPECT_EQ(shot->position(), vec3(3, 0, 4));
    auto* s = shot->get<AudioSource>();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->spatialBlend, 1.0f);
    EXPECT_NEAR(w.service->audibleGain(*s), 0.8f / 5, 1e-6);  // 5 m from the listener
    w.run(29);
    EXPECT_TRUE(shot);
    w.run(1);
    EXPECT_FALSE(shot);
    EXPECT_EQ(w.scene->find("One shot audio"), nullptr);
    EXPECT_TRUE(w.service->sources().empty());
    EXPECT_EQ(playClipAtPoint(*w.world, nullptr, vec3(0)), nullptr);
}

TEST(AudioPlayback, APausedClipAtAPointStaysUntilItHasPlayed) {
    AudioWorld w;
    Ref<SceneObject> shot = playClipAtPoint(*w.world, halfSecond(), vec3(0));
    shot->get<AudioSource>()->pause();
    w.run(60);
    ASSERT_TRUE(shot);
    shot->get<AudioSource>()->unPause();
    w.run(30);
    EXPECT_FALSE(shot);
}

}  // namespace
}  // namespace orv
