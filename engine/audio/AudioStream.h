#pragma once
// A long clip played from its file through a short queue of OpenAL buffers,
// instead of one buffer holding all of it: the music and the ambience run for
// half a minute each, and the device would keep every one it had played
// whole. The output tops the queue up each frame, so the sound plays on
// through a stall of the game as long as the queue lasts (two seconds); a
// looping clip runs on from its last sample into its first within the queue,
// without a gap at the loop point.
#include <AL/al.h>

#include <sndfile.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace orv {

class AudioClip;

// Floats in [-1, 1] as 16-bit samples, for a device without float buffers.
void toPcm16(const float* samples, size_t count, int16_t* out);

class AudioStream {
public:
    static constexpr double kLongerThan = 5;  // seconds: shorter clips take a whole buffer
    static constexpr int kBuffers = 4;
    static constexpr double kBufferSeconds = 0.5;

    // A clip read from a file and longer than kLongerThan.
    static bool streams(const AudioClip& clip);

    // Plays `clip` on `source`, which has no buffer of its own; float samples
    // go to the device as floats when it takes them (`float32`).
    AudioStream(ALuint source, std::shared_ptr<AudioClip> clip, bool float32);
    ~AudioStream();  // the source must have let go of the queue (AL_BUFFER 0)
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    // Stops the source and queues the clip from `seconds` on; play the source
    // after. False when the file cannot be read (then nothing is queued).
    bool start(double seconds, bool loop);
    // Whether the clip goes on from its first sample after its last, from the next buffer filled on.
    void setLoop(bool loop) { loop_ = loop; }
    // Gives the buffers the source has played the next part of the clip.
    void refill();
    // Where the source is in the clip, in seconds.
    double position() const;
    // The source has played all it was given though the clip goes on: the
    // game stalled longer than the queue lasts.
    bool starved() const;

private:
    struct Queued {
        ALuint buffer;
        int64_t firstFrame;  // of the clip
        int64_t frames;
    };
    // Fills `buffer` with the next frames and queues it; false at the end of a clip that does not loop.
    bool queueNext(ALuint buffer);
    int64_t read(int64_t frames);  // into the scratch space, from next_ on; wraps round when looping

    ALuint source_;
    std::shared_ptr<AudioClip> clip_;
    SNDFILE* file_ = nullptr;
    bool float_, loop_ = false;
    int64_t bufferFrames_, next_ = 0;  // next_: the clip's frame the next buffer starts at
    bool ended_ = false;              // all of a clip that does not loop is queued
    std::vector<ALuint> free_;
    std::deque<Queued> queued_;
    std::vector<float> floats_;
    std::vector<int16_t> pcm16_;
};

}  // namespace orv
