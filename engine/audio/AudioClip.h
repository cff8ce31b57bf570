#pragma once
// A sound: interleaved PCM samples, mono or stereo, in memory.
//
// Loaded from sounds/NAME.wav or sounds/NAME.ogg with libsndfile: 8- and
// 16-bit PCM files keep 16-bit samples, everything else (24/32-bit, float,
// Vorbis) is read as float. A file's header is read at load, its samples the
// first time they are asked for (a clip that never plays, and every clip of
// the headless game, is never decoded), and let go again once the sound
// device has its copy; a long clip the device reads from the file itself, a
// little at a time (AudioStream). The game may also make clips in code.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace orv {

class AssetDatabase;

class AudioClip {
public:
    static constexpr const char* folder = "sounds";
    static std::vector<std::string> extensions() { return {".wav", ".ogg"}; }
    static std::shared_ptr<AudioClip> loadFile(const std::filesystem::path& path, AssetDatabase&, std::string& error);

    // A clip made in code from interleaved samples (floats in [-1, 1]); nullptr
    // (with the reason in the log) for other than 1 or 2 channels, a rate
    // that is not positive or a sample count that is not whole frames.
    static std::shared_ptr<AudioClip> fromSamples(std::string name, int channels, int sampleRate,
                                                  std::vector<float> samples);
    static std::shared_ptr<AudioClip> fromSamples(std::string name, int channels, int sampleRate,
                                                  std::vector<int16_t> samples);

    std::string name;
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    int64_t frames() const { return frames_; }
    // In seconds: frames / sampleRate.
    double length() const { return static_cast<double>(frames_) / sampleRate_; }

    // The samples are in samplesFloat() if so, else in samples16(); the other is empty.
    bool isFloat() const { return isFloat_; }
    const std::vector<int16_t>& samples16() const {
        decode();
        return pcm16_;
    }
    const std::vector<float>& samplesFloat() const {
        decode();
        return float_;
    }

    // The file the clip was read from; empty for a clip made in code.
    const std::filesystem::path& file() const { return file_; }

    // Lets go of the samples of a clip read from a file, once a device holds
    // its own copy; they are read again should anything ask. A clip made in
    // code keeps them (there is nothing to read them from).
    void releaseSamples();

private:
    static bool validate(const std::string& name, int channels, int sampleRate, size_t samples);
    // The checks and the shape of both fromSamples; `store` puts the samples in place.
    template <class Sample>
    static std::shared_ptr<AudioClip> make(std::string name, int channels, int sampleRate, std::vector<Sample> samples,
                                           std::vector<Sample> AudioClip::*store);

    // Reads the file's samples the first time; a file that fails then plays as silence (and says so in the log).
    void decode() const;

    int channels_ = 1;
    int sampleRate_ = 1;
    int64_t frames_ = 0;
    bool isFloat_ = false;
    std::filesystem::path file_;            // the file the samples come from, or empty
    mutable std::filesystem::path source_;  // the file still to decode, or empty
    mutable std::vector<int16_t> pcm16_;
    mutable std::vector<float> float_;
};

}  // namespace orv
