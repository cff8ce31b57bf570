/*
 * Builds clips from samples in memory or from a sound file, whose decoding waits until the samples
 * are asked for. A non-empty source_ marks that decoding as pending: loadFile sets it after
 * reading the header, decode empties it before reading, and releaseSamples sets it again. Channel
 * and frame counts come from the header, and decode refuses a file that no longer matches them.
 */
#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <type_traits>

#include "engine/core/Log.h"

namespace orv {

// The channel check must come first, since the last test divides by that count: 5 samples in
// stereo leave a remainder of 1 and are refused.
bool AudioClip::validate(const std::string& name, int channels, int sampleRate, size_t samples) {
    if (channels < 1 || channels > 2) return log("sound '", name, "': ", channels, " channels, only mono and stereo play"), false;
    if (sampleRate <= 0) return log("sound '", name, "': sample rate ", sampleRate), false;
    if (samples % channels != 0) return log("sound '", name, "': ", samples, " samples are not whole frames"), false;
    return true;
}

template <class Sample>
std::shared_ptr<AudioClip> AudioClip::make(std::string name, int channels, int sampleRate, std::vector<Sample> samples,
                                           std::vector<Sample> AudioClip::*store) {
    if (!validate(name, channels, sampleRate, samples.size())) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->channels_ = channels;
    clip->sampleRate_ = sampleRate;
    // The size has to be read before the samples are moved out below; 88200 stereo samples make
    // 44100 frames.
    clip->frames_ = static_cast<int64_t>(samples.size() / channels);
    clip->isFloat_ = std::is_same_v<Sample, float> && !samples.empty();
    (*clip).*store = std::move(samples);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, int channels, int sampleRate,
                                                  std::vector<float> samples) {
    return make(std::move(name), channels, sampleRate, std::move(samples), &AudioClip::float_);
}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, int channels, int sampleRate,
                                                  std::vector<int16_t> samples) {
    return make(std::move(name), channels, sampleRate, std::move(samples), &AudioClip::pcm16_);
}

// 8-bit samples fit into 16 bits without loss, so they share the smaller store.
static bool sixteenBit(const SF_INFO& info) {
    const int subtype = info.format & SF_FORMAT_SUBMASK;
    return subtype == SF_FORMAT_PCM_S8 || subtype == SF_FORMAT_PCM_U8 || subtype == SF_FORMAT_PCM_16;
}

std::shared_ptr<AudioClip> AudioClip::loadFile(const std::filesystem::path& path, AssetDatabase&, std::string& error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        // With no handle after a failed open, libsndfile gives the reason through a null one.
        error = path.string() + ": " + sf_strerror(nullptr);
        return nullptr;
    }
    sf_close(file);
    if (info.channels < 1 || info.channels > 2) {
        error = path.string() + ": " + std::to_string(info.channels) + " channels, only mono and stereo play";
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->channels_ = info.channels;
    clip->sampleRate_ = info.samplerate;
    clip->frames_ = info.frames;
    clip->isFloat_ = !sixteenBit(info) && info.frames > 0;
    clip->file_ = clip->source_ = path;
    return clip;
}

void AudioClip::releaseSamples() {
    // Nothing to let go of when the clip was made in code or its decoding is still pending.
    if (file_.empty() || !source_.empty()) return;
    // Swapping with an empty vector frees the memory, which clear() would keep as capacity.
    // Pointers into the samples taken earlier are invalid afterwards.
    std::vector<int16_t>().swap(pcm16_);
    std::vector<float>().swap(float_);
    source_ = file_;
}

void AudioClip::decode() const {
    if (source_.empty()) return;
    std::filesystem::path path = std::move(source_);
    // Emptied before the file is opened, so a failure is logged once and not retried at every
    // access.
    source_.clear();
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file || info.channels != channels_ || info.frames != frames_) {
        if (file) sf_close(file);
        log("sound ", path.string(), ": changed or unreadable since it was loaded; it plays as silence");
        return;
    }
    const size_t wanted = static_cast<size_t>(frames_) * channels_;
    sf_count_t got = 0;
    if (isFloat_) {
        float_.resize(wanted);
        got = sf_readf_float(file, float_.data(), frames_);
    } else {
        pcm16_.resize(wanted);
        // The readf calls count frames, not samples: 1000 stereo frames fill 2000 elements and
        // return 1000.
        got = sf_readf_short(file, pcm16_.data(), frames_);
    }
    sf_close(file);
    if (got != frames_) {
        log("sound ", path.string(), ": read ", got, " of ", frames_, " frames; it plays as silence");
        // A partial read is dropped whole; frames() and length() still give the header's values.
        float_.clear();
        pcm16_.clear();
    }
}

}  // namespace orv
