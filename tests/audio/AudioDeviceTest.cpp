// The OpenAL Soft output, on OpenAL Soft's "null" driver (mixes, plays nothing
// out loud), and the game without a sound device.
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "AudioTestSupport.h"
#include "engine/audio/OpenAlOutput.h"
#include "engine/core/Log.h"

namespace orv {
namespace {

using test::AudioWorld;
using test::halfSecond;
using test::tone;

struct AudioDevice : ::testing::Test {
    // OpenAL Soft reads its drivers once per process, before the first device.
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 1); }
    void SetUp() override {
        if (!w.service->device()) GTEST_SKIP() << "OpenAL Soft has no null driver here";
    }
    const OpenAlOutput& device() const { return *w.service->device(); }
    std::vector<OpenAlOutput::VoiceState> voices() const { return device().voices(); }

    AudioWorld w{AudioService::Output::Device};
};

TEST_F(AudioDevice, PlaysEachSoundOnItsOwnSourceUntilItEnds) {
    AudioSource* s = w.source(halfSecond(), vec3(0, 0, 2));
    s->spatialBlend = 1;
    s->pitch = 1.5f;
    s->play();
    s->playOneShot(tone(22050), 0.5f);  // 1 s at the source's pitch: 2/3 s
    w.run(1);
    auto v = voices();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].voice, s->mainVoice()->id);
    EXPECT_EQ(v[1].voice, s->oneShots()[0].id);
    for (auto& voice : v) {
        EXPECT_TRUE(voice.playing);
        EXPECT_FLOAT_EQ(voice.pitch, 1.5f);
    }
    EXPECT_FLOAT_EQ(v[0].gain, 0.5f);   // 2 m away
    EXPECT_FLOAT_EQ(v[1].gain, 0.25f);  // and at half volume
    w.run(20);                          // the main clip has ended: its source is free
    v = voices();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].voice, s->oneShots()[0].id);
    w.run(20);
    EXPECT_TRUE(voices().empty());
}

TEST_F(AudioDevice, StartsAndSeeksAtTheGamePosition) {
    AudioSource* s = w.source(tone(22050 * 4));
    s->play();
    s->setTime(2.5f);
    w.run(1);
    ASSERT_EQ(voices().size(), 1u);
    EXPECT_NEAR(voices()[0].offset, 2.5 + 1.0 / 60, 0.05);
    s->setTime(0.5f);
    w.run(1);
    EXPECT_NEAR(voices()[0].offset, 0.5 + 1.0 / 60, 0.05);
    s->play();  // a restart is a new sound
    w.run(1);
    ASSERT_EQ(voices().size(), 1u);
    EXPECT_EQ(voices()[0].voice, s->mainVoice()->id);
    EXPECT_NEAR(voices()[0].offset, 1.0 / 60, 0.05);
}

TEST_F(AudioDevice, HoldsTheDeviceWhilePausedOrWhileGameTimeStandsStill) {
    AudioSource* s = w.source(tone(22050 * 4));
    s->loop = true;
    s->play();
    w.run(30);
    s->pause();
    w.run(1);
    ASSERT_EQ(voices().size(), 1u);
    EXPECT_TRUE(voices()[0].paused);
    s->unPause();
    w.run(1);
    EXPECT_TRUE(voices()[0].playing);

    w.world->time.timeScale = 0;
    w.run(1);
    EXPECT_TRUE(voices()[0].paused);
    s->setTime(3);  // seeking while held
    w.run(1);
    w.world->time.timeScale = 1;
    w.run(1);
    ASSERT_EQ(voices().size(), 1u);
    EXPECT_TRUE(voices()[0].playing);
    EXPECT_NEAR(voices()[0].offset, s->time(), 0.05);

    w.world->time.timeScale = 0.5f;  // slow motion plays slower, in step with the game
    w.run(1);
    EXPECT_FLOAT_EQ(voices()[0].pitch, 0.5f);
}

TEST_F(AudioDevice, FollowsTheListenerAndMuteAndMasterVolume) {
    AudioSource* s = w.source(tone(22050 * 4), vec3(0, 0, 8));
    s->spatialBlend = 1;
    s->play();
    w.run(1);
    EXPECT_FLOAT_EQ(voices()[0].gain, 0.125f);
    w.listener->object().setPosition(vec3(0, 0, 4));
    w.service->setMasterVolume(0.5f);
    w.run(1);
    EXPECT_FLOAT_EQ(voices()[0].gain, 0.125f);
    s->mute = true;
    w.run(1);
    EXPECT_FLOAT_EQ(voices()[0].gain, 0.0f);
}

TEST_F(AudioDevice, SoundsBeyondThePoolGoUnheardButKeepTheirTime) {
    std::vector<AudioSource*> sources;
    for (int i = 0; i < OpenAlOutput::kPoolSize + 8; ++i) {
        sources.push_back(w.source(i < OpenAlOutput::kPoolSize ? halfSecond() : tone(22050 * 2)));
        sources.back()->play();
    }
    w.run(1);
    EXPECT_EQ(voices().size(), static_cast<size_t>(OpenAlOutput::kPoolSize));
    for (AudioSource* s : sources) EXPECT_TRUE(s->isPlaying());
    w.run(30);  // the first sources end: the others take their place, in step
    auto v = voices();
    ASSERT_EQ(v.size(), 8u);
    for (auto& voice : v) {
        EXPECT_TRUE(voice.playing);
        EXPECT_NEAR(voice.offset, 31.0 / 60, 0.05);
    }
}

TEST_F(AudioDevice, DestroyingTheWorldFreesTheDeviceCleanly) {
    w.source(halfSecond())->play();
    w.run(1);
    w.world.reset();  // scene, then service: no source may outlive the device
    SUCCEED();
}

// In a fresh process, so that OpenAL Soft reads a driver list that has no device.
TEST(AudioNoDevice, IsOneWarningAndTheGameGoesOnSilently) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this test afresh: it finds the parent's log path in its environment.
    if (!getenv("ORV_AUDIO_TEST_LOG")) {
        const auto path = std::filesystem::temp_directory_path() / ("orvella-audio-" + std::to_string(getpid()) + ".log");
        setenv("ORV_AUDIO_TEST_LOG", path.c_str(), 1);
    }
    const std::filesystem::path logPath = getenv("ORV_AUDIO_TEST_LOG");
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
            setLogFile(logPath);
            AudioWorld w{AudioService::Output::Device};
            AudioSource* s = w.source(halfSecond());
            s->play();
            s->playOneShot(halfSecond());
            w.run(29);
            const bool timed = s->isPlaying();
            w.run(1);
            std::ifstream in(logPath);
            int lines = 0;
            for (std::string line; std::getline(in, line);) ++lines;
            std::exit(w.service->device() == nullptr && lines == 1 && timed && !s->isPlaying() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    std::ifstream in(logPath);
    std::string line;
    std::getline(in, line);
    EXPECT_NE(line.find("no sound device"), std::string::npos) << line;
    std::filesystem::remove(logPath);
}

}  // namespace
}  // namespace orv
