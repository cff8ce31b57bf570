#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include "engine/core/Log.h"

namespace orv {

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
    clip->frames_ = static_cast<int64_t>(samples.size() / channels);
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

std::shared_ptr<AudioClip> AudioClip::loadFile(const std::filesystem::path& path, AssetDatabase&, std::string& error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        error = path.string() + ": " + sf_strerror(nullptr);
        return nullptr;
    }
    if (info.channels < 1 || info.channels > 2) {
        sf_close(file);
        error = path.string() + ": " + std::to_string(info.channels) + " channels, only mono and stereo play";
        return nullptr;
    }
    const int subtype = info.format & SF_FORMAT_SUBMASK;
    const bool small = subtype == SF_FORMAT_PCM_S8 || subtype == SF_FORMAT_PCM_U8 || subtype == SF_FORMAT_PCM_16;
    const size_t wanted = static_cast<size_t>(info.frames) * info.channels;
    auto clip = std::make_shared<AudioClip>();
    clip->channels_ = info.channels;
    clip->sampleRate_ = info.samplerate;
    sf_count_t got = 0;
    if (small) {
        clip->pcm16_.resize(wanted);
        got = sf_readf_short(file, clip->pcm16_.data(), info.frames);
        clip->pcm16_.resize(static_cast<size_t>(got) * info.channels);
    } else {
        clip->float_.resize(wanted);
        got = sf_readf_float(file, clip->float_.data(), info.frames);
        clip->float_.resize(static_cast<size_t>(got) * info.channels);
    }
    sf_close(file);
    if (got != info.frames) {
        error = path.string() + ": read " + std::to_string(got) + " of " + std::to_string(info.frames) + " frames";
        return nullptr;
    }
    clip->frames_ = got;
    return clip;
}

}  // namespace orv
