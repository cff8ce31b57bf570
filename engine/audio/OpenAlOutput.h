#pragma once
// Plays the audio service's sources through an OpenAL Soft device.
//
// Each playing sound (a main clip or a one-shot) gets an OpenAL source from a
// small pool, bound to a buffer made once per clip, or, for a long clip read
// from a file, fed from the file by an AudioStream of its own. Every frame the output
// copies the loudness, pitch and position over and keeps the device's
// playback in step with the game's: a sound starts at its game position, is
// held while the source is paused or game time stands still, and is moved
// back into step when it drifts more than a tenth of a second. When the pool
// is used up, further sounds go unheard; their timing is unaffected.
#include <AL/al.h>
#include <AL/alc.h>

#include "engine/audio/AudioStream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace orv {

class AudioClip;
class AudioService;
class AudioSource;
struct AudioVoice;

class OpenAlOutput {
public:
    static constexpr int kPoolSize = 32;

    // The default device, or nullptr with the reason in `error`.
    static std::unique_ptr<OpenAlOutput> open(std::string& error);
    // A device that mixes into memory, float stereo at `sampleRate`, only
    // when asked (ALC_SOFT_loopback): what a player would hear, sample for sample.
    static std::unique_ptr<OpenAlOutput> openLoopback(int sampleRate, std::string& error);
    // The next `frames` stereo frames of a loopback device's mix (2 floats each) into `out`.
    void render(float* out, int frames);
    ~OpenAlOutput();
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    // Brings the device in step with the service's sources and listener.
    void sync(const AudioService& service, float timeScale);

    // What each OpenAL source in use plays.
    struct VoiceState {
        uint64_t voice;
        bool playing, paused;
        float offset, gain, pitch;
    };
    std::vector<VoiceState> voices() const;

private:
    struct Slot {
        ALuint source = 0;
        uint64_t voice = 0;  // 0: free
        uint32_t seeks = 0;
        bool seen = false;
        std::unique_ptr<AudioStream> stream;  // a long clip's; else the source has the clip's buffer
    };
    struct Buffer {
        std::weak_ptr<AudioClip> clip;  // the address may be reused once the clip is gone
        ALuint id = 0;
    };
    // What a voice's OpenAL source is set to this frame.
    struct Params {
        float gain, rate;
        bool loop, hold, panned;
        ALfloat position[3];
    };

    OpenAlOutput(ALCdevice* device, ALCcontext* context);
    static std::unique_ptr<OpenAlOutput> withContext(ALCdevice* device, const ALCint* attributes, std::string& error);
    void placeListener(const AudioService& service);
    void freeEndedVoices(const AudioService& service);
    void play(const AudioVoice& voice, const Params& p);
    void playStream(Slot& slot, double position, double length, bool loop, ALint state);
    Slot* slotFor(const AudioVoice& voice);
    ALuint bufferFor(const std::shared_ptr<AudioClip>& clip);
    void release(Slot& slot);

    ALCdevice* device_;
    ALCcontext* context_;
    bool float32_ = false;
    std::vector<Slot> slots_;
    std::unordered_map<uint64_t, size_t> slotOfVoice_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
};

}  // namespace orv
