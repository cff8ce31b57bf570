/*
 * Decodes a clip from its file with libsndfile, a short stretch at a time, into OpenAL buffers
 * queued on a source that the caller owns and plays. start() empties the queue, seeks and fills
 * it; refill() takes back the played buffers and fills them again. Both go through queueNext(),
 * which has read() decode into the scratch vectors and then uploads them. A buffer id sits either
 * in free_ or in queued_, and next_ follows the file's read position.
 */
#include "engine/audio/AudioStream.h"

#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace orv {

void toPcm16(const float* samples, size_t count, int16_t* out) {
    // Clamped first, as 1.5 would scale to about 49150 and not fit 16 bits; 0.5 becomes 16384 and
    // -1 becomes -32767.
    for (size_t i = 0; i < count; ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
}

bool AudioStream::streams(const AudioClip& clip) { return !clip.file().empty() && clip.length() > kLongerThan; }

AudioStream::AudioStream(ALuint source, std::shared_ptr<AudioClip> clip, bool float32)
    : source_(source),
      clip_(std::move(clip)),
      float_(clip_->isFloat() && float32),
      bufferFrames_(std::max<int64_t>(1, std::llround(kBufferSeconds * clip_->sampleRate()))) {
    free_.resize(kBuffers);
    alGenBuffers(kBuffers, free_.data());
    const size_t samples = static_cast<size_t>(bufferFrames_) * clip_->channels();
    // Float clips are decoded into floats_. On a device without float buffers they need pcm16_ as
    // well, to be converted into before the upload.
    if (clip_->isFloat()) floats_.resize(samples);
    if (!float_) pcm16_.resize(samples);
}

AudioStream::~AudioStream() {
    for (const Queued& q : queued_) free_.push_back(q.buffer);
    alDeleteBuffers(static_cast<ALsizei>(free_.size()), free_.data());
    if (file_) sf_close(file_);
}

bool AudioStream::start(double seconds, bool loop) {
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);  // every queued buffer comes off
    for (const Queued& q : queued_) free_.push_back(q.buffer);
    queued_.clear();
    loop_ = loop;
    ended_ = true;  // until the file reads: a clip that cannot be read is not retried every frame
    if (!file_) {
        SF_INFO info{};
        file_ = sf_open(clip_->file().c_str(), SFM_READ, &info);
        // The scratch vectors are sized by the clip's channels and the loop wraps at its frame
        // count, so a file that differs in either is not played.
        if (file_ && (info.channels != clip_->channels() || info.frames != clip_->frames())) {
            sf_close(file_);
            file_ = nullptr;
        }
        if (!file_) {
            log("sound ", clip_->file().string(), ": changed or unreadable since it was loaded; it plays as silence");
            return false;
        }
    }
    // At most the last frame, so there is something left to read: 10 s into a 10 s clip at 44100
    // Hz is frame 441000, taken back to 440999.
    next_ = std::clamp<int64_t>(std::llround(seconds * clip_->sampleRate()), 0, clip_->frames() - 1);
    if (sf_seek(file_, next_, SEEK_SET) < 0) return false;
    // Cleared before the fill, as queueNext() gives up at once while it is set.
    ended_ = false;
    while (!free_.empty() && queueNext(free_.back())) free_.pop_back();
    return !queued_.empty();
}

void AudioStream::refill() {
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0 && !queued_.empty(); --processed) {
        ALuint buffer = queued_.front().buffer;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        queued_.pop_front();
        free_.push_back(buffer);
    }
    while (!free_.empty() && queueNext(free_.back())) free_.pop_back();
}

double AudioStream::position() const {
    if (queued_.empty()) return static_cast<double>(next_) / clip_->sampleRate();
    ALint offset = 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    // The offset counts from the start of the front buffer, which may run over the loop point:
    // 290000 plus 15000 in a clip of 300000 frames is frame 5000.
    return static_cast<double>((queued_.front().firstFrame + offset) % clip_->frames()) / clip_->sampleRate();
}

bool AudioStream::starved() const {
    ALint state = AL_INITIAL;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_STOPPED && !ended_;
}

int64_t AudioStream::read(int64_t frames) {
    const int channels = clip_->channels();
    int64_t got = 0;
    while (got < frames) {
        const int64_t want = std::min(frames - got, clip_->frames() - next_);
        const size_t at = static_cast<size_t>(got) * channels;
        const sf_count_t n = clip_->isFloat() ? sf_readf_float(file_, floats_.data() + at, want)
                                              : sf_readf_short(file_, pcm16_.data() + at, want);
        if (n <= 0) break;
        got += n;
        next_ += n;
        if (next_ < clip_->frames()) continue;
        if (!loop_) break;
        next_ = 0;  // the loop point: straight on into the first frame
        if (sf_seek(file_, 0, SEEK_SET) < 0) break;
    }
    return got;
}

bool AudioStream::queueNext(ALuint buffer) {
    if (ended_) return false;
    const int64_t first = next_;
    const int64_t frames = read(bufferFrames_);
    // A short read at the end of the clip is still queued, and ended_ stops further reads. If the
    // clip ends exactly where a buffer does, the next call gets 0 frames and sets it then. A
    // looping clip counts as ended just when nothing could be read.
    if (frames < bufferFrames_) ended_ = !loop_ || frames == 0;
    if (frames == 0) return false;
    const bool stereo = clip_->channels() == 2;
    const size_t samples = static_cast<size_t>(frames) * clip_->channels();
    if (float_) {
        alBufferData(buffer, stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, floats_.data(),
                     static_cast<ALsizei>(samples * sizeof(float)), clip_->sampleRate());
    } else {
        if (clip_->isFloat()) toPcm16(floats_.data(), samples, pcm16_.data());
        alBufferData(buffer, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm16_.data(),
                     static_cast<ALsizei>(samples * sizeof(int16_t)), clip_->sampleRate());
    }
    alSourceQueueBuffers(source_, 1, &buffer);
    queued_.push_back({buffer, first, frames});
    return true;
}

}  // namespace orv
