// Sound files into clips: lengths, sample formats and the files that do not load.
#include <sndfile.h>
#include <unistd.h>

#include <fstream>

#include "AudioTestSupport.h"
#include "engine/core/Assets.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// Writes small sound files with libsndfile into a temporary folder named after the process, loads
// them by name through an AssetDatabase rooted there, and compares the clips with the sine that
// was written. The order of write, load, sample access and file removal matters, because it shows
// when a clip goes back to its file. The folder is made and removed with the fixture, so a test
// starts without the files of the one before. Clips made from samples in code pass by the folder,
// and the last test needs no fixture.
struct AudioClipFiles : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("orvella-audio-" + std::to_string(getpid()));
    // Must stay declared after root: members are initialised in declaration order, and the
    // database is built from that path.
    AssetDatabase assets{{root}};

    AudioClipFiles() { fs::create_directories(root / "sounds"); }
    ~AudioClipFiles() override { fs::remove_all(root); }

    // Writes a sine of `frames` frames; sample i of channel 0 is sampleAt(i).
    void write(const std::string& file, int format, int channels, int rate, int64_t frames) {
        SF_INFO info{};
        info.samplerate = rate;
        info.channels = channels;
        info.format = format;
        SNDFILE* f = sf_open((root / "sounds" / file).c_str(), SFM_WRITE, &info);
        ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
        // Interleaved: a stereo frame takes two neighbouring floats, so frame i of channel c sits
        // at i * channels + c.
        std::vector<float> samples(static_cast<size_t>(frames * channels));
        // The second channel is the first one negated, so a loader that swapped or averaged the
        // channels would not give back sampleAt(i).
        for (int64_t i = 0; i < frames; ++i)
            for (int c = 0; c < channels; ++c) samples[i * channels + c] = sampleAt(i) * (c == 0 ? 1.0f : -1.0f);
        ASSERT_EQ(sf_writef_float(f, samples.data(), frames), frames);
        sf_close(f);
    }
    static float sampleAt(int64_t i) { return 0.5f * std::sin(0.01f * static_cast<float>(i)); }
};

TEST_F(AudioClipFiles, LoadsWithTheExactLengthAndTheRightSampleFormat) {
    struct Case {
        const char* name;
        const char* extension;
        int format, channels, rate;
        int64_t frames;
        double length;
        bool isFloat;
        float tolerance;  // of the samples read back
    };
    // Each length is frames / rate, as in 11025 / 22050 = 0.5, and was picked to be exact in
    // binary, which lets the test compare it with EXPECT_EQ. PCM of 8 and 16 bits is expected as
    // 16-bit samples; 24-bit, float and Vorbis as float. The tolerance follows what the format
    // loses: one step for the small PCM formats, far more for lossy Vorbis.
    const Case cases[] = {
        {"pcm16", ".wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 11025, 0.5, false, 1.0f / 32767},
        {"pcm8", ".wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 8000, 2000, 0.25, false, 1.0f / 127},
        {"float stereo", ".wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 44100, 44100, 1.0, true, 0},
        {"pcm24", ".wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 1, 48000, 12000, 0.25, true, 1e-6f},
        {"vorbis", ".ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 44100, 22050, 0.5, true, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(std::string(c.name) + c.extension, c.format, c.channels, c.rate, c.frames);
        std::string error;
        // Loaded by the bare name: the database finds the sounds folder and the extension itself.
        auto clip = assets.load<AudioClip>(c.name, &error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->name, c.name);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->sampleRate(), c.rate);
        EXPECT_EQ(clip->frames(), c.frames);
        EXPECT_EQ(clip->length(), c.length);
        ASSERT_EQ(clip->isFloat(), c.isFloat);
        const size_t count = clip->isFloat() ? clip->samplesFloat().size() : clip->samples16().size();
        // Fatal on a mismatch, because the loop below indexes up to (frames - 1) * channels
        // without a check of its own.
        ASSERT_EQ(count, static_cast<size_t>(c.frames * c.channels));
        for (int64_t i : {int64_t{0}, c.frames / 3, c.frames - 1}) {
            // Index of channel 0 in the interleaved samples: frame 14700 of the stereo case is at
            // 29400.
            const size_t at = static_cast<size_t>(i * c.channels);
            const float read = clip->isFloat() ? clip->samplesFloat()[at] : clip->samples16()[at] / 32768.0f;
            EXPECT_NEAR(read, sampleAt(i), c.tolerance + 1e-6f) << "frame " << i;
        }
    }
}

TEST_F(AudioClipFiles, WavIsPreferredOverOgg) {
    write("both.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 100);
    // The two files differ in length, so the frame count alone tells which one was loaded.
    write("both.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 22050, 4410);
    auto clip = assets.load<AudioClip>("both");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frames(), 100);
}

// A clip reads its samples when first asked: one whose file is gone by then
// keeps its length and plays as silence; one asked before keeps its samples.
TEST_F(AudioClipFiles, SamplesAreReadOnFirstUse) {
    write("early.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 2205);
    write("late.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 22050, 2205);
    auto early = assets.load<AudioClip>("early");
    auto late = assets.load<AudioClip>("late");
    ASSERT_TRUE(early && late);
    // This call is what makes the early clip read its file; it has to come before the removal
    // below.
    EXPECT_EQ(early->samples16().size(), 2205u);
    fs::remove(root / "sounds" / "early.wav");
    fs::remove(root / "sounds" / "late.ogg");
    EXPECT_EQ(early->samples16().size(), 2205u);
    // The tolerance is about three 16-bit steps of 1/32768.
    EXPECT_NEAR(early->samples16()[100] / 32768.0f, sampleAt(100), 1e-4f);
    // Length, channels and format were learned at load, so they outlive the file.
    EXPECT_EQ(late->frames(), 2205);
    EXPECT_EQ(late->channels(), 2);
    EXPECT_TRUE(late->isFloat());
    EXPECT_TRUE(late->samplesFloat().empty());
    EXPECT_TRUE(late->samples16().empty());
}

// The sound device takes its copy and the clip lets go of its own: whatever
// asks again (another device, a test) reads the file again, and a clip made in
// code, with no file behind it, keeps its samples.
TEST_F(AudioClipFiles, ReleasedSamplesAreReadAgainWhenAsked) {
    write("shot.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 2205);
    auto fromFile = assets.load<AudioClip>("shot");
    ASSERT_TRUE(fromFile);
    // A copy, not a reference: the clip's own vector is let go below, and a reference would
    // compare it with itself.
    const std::vector<int16_t> first = fromFile->samples16();
    ASSERT_EQ(first.size(), 2205u);
    fromFile->releaseSamples();
    EXPECT_EQ(fromFile->samples16(), first);
    fromFile->releaseSamples();
    fromFile->releaseSamples();  // twice over: still only read again once asked
    EXPECT_EQ(fromFile->samples16(), first);

    auto inCode = AudioClip::fromSamples("beep", 1, 16000, std::vector<float>(1600, 0.25f));
    ASSERT_TRUE(inCode);
    inCode->releaseSamples();
    // With no file to read again, a release that dropped these samples would leave the clip empty,
    // and the index below out of range.
    ASSERT_EQ(inCode->samplesFloat().size(), 1600u);
    EXPECT_EQ(inCode->samplesFloat()[800], 0.25f);
}

TEST_F(AudioClipFiles, RefusesFilesThatAreNotMonoOrStereoSound) {
    write("surround.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 6, 48000, 480);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load.
    std::ofstream(root / "sounds" / "text.wav") << "this is not a sound";
    // Three ways to fail: a valid file with too many channels, a file that is not sound, and no
    // file. Each must give null and an error that names the asset.
    for (const char* name : {"surround", "text", "missing"}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_EQ(assets.load<AudioClip>(name, &error), nullptr);
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
    std::string error;
    assets.load<AudioClip>("surround", &error);
    EXPECT_NE(error.find("6 channels"), std::string::npos) << error;
}

TEST(AudioClipInCode, KeepsTheSamplesAndRefusesBadShapes) {
    // 16000 interleaved values in 2 channels are 8000 frames, and at 16000 Hz that is 0.5 s.
    auto clip = AudioClip::fromSamples("beep", 2, 16000, std::vector<int16_t>(8000 * 2, 100));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frames(), 8000);
    EXPECT_EQ(clip->length(), 0.5);
    EXPECT_FALSE(clip->isFloat());
    EXPECT_EQ(clip->samples16()[5], 100);

    struct Bad {
        int channels, rate;
        size_t samples;
    };
    // Each shape breaks one rule: no channels, more than two, a rate of zero, a half-filled last
    // frame. Nine samples divide evenly by three channels, so only the channel count can refuse
    // that one; 11 samples in stereo leave one over.
    for (Bad b : {Bad{0, 22050, 10}, Bad{3, 22050, 9}, Bad{1, 0, 10}, Bad{2, 22050, 11}}) {
        SCOPED_TRACE(testing::Message() << b.channels << " channels, " << b.rate << " Hz, " << b.samples);
        EXPECT_EQ(AudioClip::fromSamples("bad", b.channels, b.rate, std::vector<float>(b.samples)), nullptr);
    }
}

}  // namespace
}  // namespace orv
