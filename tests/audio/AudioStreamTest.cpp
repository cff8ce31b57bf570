// Long clips streamed from their files, heard through an OpenAL Soft loopback
// device: the mix rendered into memory, frame by frame beside the game's.
#include <sndfile.h>
#include <unistd.h>

#include <cmath>

#include "AudioTestSupport.h"
#include "engine/audio/OpenAlOutput.h"
#include "engine/core/Assets.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = 24000;           // the clip's and the device's: no resampling
constexpr int kFrameSamples = kRate / 60;  // a game frame of sound

struct AudioStreaming : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("orvella-stream-" + std::to_string(getpid()));
    AssetDatabase assets{{root}};
    test::AudioWorld w;  // the service keeps the game's time; the loopback device plays it
    std::unique_ptr<OpenAlOutput> device;
    std::vector<float> clipSamples;  // as the file holds them

    void SetUp() override {
        std::string error;
        device = OpenAlOutput::openLoopback(kRate, error);
        if (!device) GTEST_SKIP() << error;
        fs::create_directories(root / "sounds");
    }
    void TearDown() override { fs::remove_all(root); }

    // Six seconds of 16-bit mono noise: every stretch of it is unlike any other.
    std::shared_ptr<AudioClip> longClip() {
        const fs::path path = root / "sounds" / "noise.wav";
        SF_INFO info{};
        info.samplerate = kRate;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        std::vector<float> samples(6 * kRate);
        uint32_t seed = 12345;
        for (float& s : samples) s = float((seed = seed * 1664525u + 1013904223u) >> 8) / float(1 << 24) - 0.5f;
        SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
        EXPECT_EQ(sf_writef_float(f, samples.data(), sf_count_t(samples.size())), sf_count_t(samples.size()));
        sf_close(f);
        f = sf_open(path.c_str(), SFM_READ, &info);
        clipSamples.resize(samples.size());
        sf_readf_float(f, clipSamples.data(), sf_count_t(clipSamples.size()));
        sf_close(f);
        std::string error;
        auto clip = assets.load<AudioClip>("noise", &error);
        EXPECT_TRUE(clip && AudioStream::streams(*clip)) << error;
        return clip;
    }

    // A game frame, the device brought in step, and its sound (left channel) after `heard`.
    void frame(std::vector<float>& heard, bool sync = true) {
        w.run(1);
        if (sync) device->sync(*w.service, w.world->time.timeScale);
        std::vector<float> stereo(2 * kFrameSamples);
        device->render(stereo.data(), kFrameSamples);
        for (int i = 0; i < kFrameSamples; ++i) heard.push_back(stereo[2 * i]);
    }

    // Where in the clip `heard` (from `from` on, `count` samples) starts, if it is the clip at one gain.
    struct Match {
        int64_t at = -1;
        float gain = 0, worst = 1;
    };
    Match match(const std::vector<float>& heard, size_t from, size_t count, bool wraps) const {
        const int64_t n = int64_t(clipSamples.size());
        auto clipAt = [&](int64_t i) { return wraps ? clipSamples[size_t(i % n)] : i < n ? clipSamples[size_t(i)] : 0.0f; };
        Match best;
        double bestError = 1e30;
        for (int64_t at = 0; at < n; ++at) {  // the start by the first 64 samples
            double dot = 0, norm = 0, error = 0;
            for (size_t i = 0; i < 64; ++i) dot += heard[from + i] * clipAt(at + int64_t(i)), norm += clipAt(at + int64_t(i)) * clipAt(at + int64_t(i));
            const double gain = dot / std::max(norm, 1e-12);
            for (size_t i = 0; i < 64; ++i) error += std::abs(heard[from + i] - gain * clipAt(at + int64_t(i)));
            if (error < bestError) bestError = error, best.at = at, best.gain = float(gain);
        }
        best.worst = 0;
        for (size_t i = 0; i < count; ++i)
            best.worst = std::max(best.worst, std::abs(heard[from + i] - best.gain * clipAt(best.at + int64_t(i))));
        return best;
    }
};

TEST_F(AudioStreaming, PlaysThroughTheEndOfTheClipSampleForSample) {
    struct Case {
        const char* name;
        bool loop;
    };
    for (const Case c : {Case{"looping: on through the loop point, no gap", true}, Case{"once: then silence", false}}) {
        SCOPED_TRACE(c.name);
        auto clip = longClip();
        AudioSource* s = w.source(clip);
        s->loop = c.loop;
        s->play();
        s->setTime(float(clip->length() - 1.0));
        std::vector<float> heard;
        for (int i = 0; i < 120; ++i) frame(heard);  // two seconds: one before the end, one after
        // The first samples of a new sound may ramp in; from the first frame's end on it is the clip.
        const size_t from = kFrameSamples, count = heard.size() - from;
        const int64_t end = int64_t(clipSamples.size());
        if (c.loop) {
            const Match m = match(heard, from, count, true);
            EXPECT_GT(m.gain, 0.3f);
            EXPECT_LT(m.worst, 1e-4f);  // every sample, the loop point among them
            EXPECT_GT(m.at + int64_t(count), end) << "the loop point was not reached";
            EXPECT_NEAR(double(m.at) / kRate, clip->length() - 1.0 + 2.0 / 60, 0.01);  // where the game is
        } else {
            const size_t untilEnd = size_t(kRate) - 2 * kFrameSamples;  // the clip's last samples, before the silence
            const Match m = match(heard, from, untilEnd, false);
            EXPECT_LT(m.worst, 1e-4f);
            EXPECT_EQ(m.at + int64_t(untilEnd), end) << "the clip was cut short";
            float after = 0;
            for (size_t i = from + untilEnd; i < heard.size(); ++i) after = std::max(after, std::abs(heard[i]));
            EXPECT_EQ(after, 0.0f);
        }
        s->stop();
        frame(heard);
    }
}

TEST_F(AudioStreaming, StartsAgainWhereTheGameIsAfterAStallLongerThanItsQueue) {
    auto clip = longClip();
    AudioSource* s = w.source(clip);
    s->loop = true;
    s->play();
    std::vector<float> heard;
    for (int i = 0; i < 10; ++i) frame(heard);
    // Three seconds of game and sound without the device brought in step: the queue runs dry.
    for (int i = 0; i < 180; ++i) frame(heard, false);
    float tail = 0;
    for (size_t i = heard.size() - kRate / 2; i < heard.size(); ++i) tail = std::max(tail, std::abs(heard[i]));
    EXPECT_EQ(tail, 0.0f) << "the stall did not outlast the queue";
    const size_t from = heard.size();
    for (int i = 0; i < 30; ++i) frame(heard);
    const Match m = match(heard, from + kFrameSamples, heard.size() - from - kFrameSamples, true);
    EXPECT_LT(m.worst, 1e-4f);
    EXPECT_NEAR(double(m.at) / kRate, 192.0 / 60, 1.5 / kRate);  // the game's position a frame after the stall
}

TEST_F(AudioStreaming, HoldsWhileGameTimeStandsStillAndGoesOnFromThere) {
    auto clip = longClip();
    AudioSource* s = w.source(clip);
    s->play();
    std::vector<float> heard;
    for (int i = 0; i < 30; ++i) frame(heard);
    w.world->time.timeScale = 0;
    std::vector<float> held;
    for (int i = 0; i < 150; ++i) frame(held);  // longer than the queue lasts
    w.world->time.timeScale = 1;
    for (int i = 0; i < 30; ++i) frame(heard);
    float loudest = 0;
    for (size_t i = kFrameSamples; i < held.size(); ++i) loudest = std::max(loudest, std::abs(held[i]));
    EXPECT_EQ(loudest, 0.0f);
    // Picked up on the sample where it was held: before and after, one unbroken run of the clip.
    const Match m = match(heard, kFrameSamples, heard.size() - kFrameSamples, false);
    EXPECT_LT(m.worst, 1e-4f);
    const double deviceAt = double(m.at + int64_t(heard.size() - kFrameSamples)) / kRate;
    EXPECT_NEAR(deviceAt, s->time(), 1.5 / 60) << "out of step with the game";
}

}  // namespace
}  // namespace orv
