/*
 * Mirrors the audio service's voices onto a pool of OpenAL sources, with the game's state leading
 * and the device following. sync() places the listener, frees the slots of voices that are gone,
 * then passes each remaining voice to play(), which finds or claims a slot and starts, holds or
 * moves its source. slotOfVoice_ and Slot::voice record the same pairing and must change together.
 * Short clips share one cached buffer per clip, while a long clip's stream belongs to its slot.
 */
#include "engine/audio/OpenAlOutput.h"

#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"

namespace orv {

namespace {

// In seconds. Smaller differences are left alone, since each correction is a jump in the sound.
constexpr double kDriftTolerance = 0.1;

// The game's axes are left-handed (Z forward, X right), OpenAL's right-handed.
void toAl(vec3 v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

// How far the device's position is ahead of the game's, the shorter way round a loop.
double drift(double device, double game, double length, bool loop) {
    double d = device - game;
    // Near the loop point the plain difference misleads: with a length of 10, device 9.95 and game
    // 0.02 differ by 9.93, which the remainder turns into -0.07. The result drops the sign.
    if (loop) d = std::remainder(d, length);
    return std::abs(d);
}

std::vector<int16_t> to16(const std::vector<float>& samples) {
    std::vector<int16_t> out(samples.size());
    toPcm16(samples.data(), samples.size(), out.data());
    return out;
}

}  // namespace

std::unique_ptr<OpenAlOutput> OpenAlOutput::open(std::string& error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "the default OpenAL device does not open";
        return nullptr;
    }
    return withContext(device, nullptr, error);
}

std::unique_ptr<OpenAlOutput> OpenAlOutput::openLoopback(int sampleRate, std::string& error) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "OpenAL has no loopback devices";
        return nullptr;
    }
    auto openDevice =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    ALCdevice* device = openDevice ? openDevice(nullptr) : nullptr;
    if (!device) {
        error = "no OpenAL loopback device";
        return nullptr;
    }
    // Pairs of name and value, ended by a 0. Stereo floats are the layout render() writes to its
    // caller's memory.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, sampleRate, 0};
    return withContext(device, attributes, error);
}

void OpenAlOutput::render(float* out, int frames) {
    static const auto renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    renderSamples(device_, out, frames);
}

// Takes the device over: it is closed here if there is no context, and by the object's destructor
// from then on, which also covers the return for an empty pool.
std::unique_ptr<OpenAlOutput> OpenAlOutput::withContext(ALCdevice* device, const ALCint* attributes,
                                                        std::string& error) {
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        error = "no OpenAL context on the device";
        return nullptr;
    }
    std::unique_ptr<OpenAlOutput> out(new OpenAlOutput(device, context));
    if (out->slots_.empty()) {
        error = "the device has no sources to play on";
        return nullptr;
    }
    return out;
}

OpenAlOutput::OpenAlOutput(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    // Asks the current context, so withContext() makes it current before constructing the object.
    float32_ = alIsExtensionPresent("AL_EXT_FLOAT32");
    alDistanceModel(AL_NONE);  // the service works out the rolloff itself
    // Clears any earlier error, so the check in the loop sees just the result of alGenSources().
    alGetError();
    for (int i = 0; i < kPoolSize; ++i) {
        Slot slot;
        alGenSources(1, &slot.source);
        // A device may offer fewer sources than kPoolSize; the pool is then as large as it allows.
        if (alGetError() != AL_NO_ERROR) break;
        slots_.push_back(std::move(slot));
    }
}

OpenAlOutput::~OpenAlOutput() {
    alcMakeContextCurrent(context_);
    // Sources let go of their buffers first, as OpenAL refuses to delete a buffer still attached
    // to a source.
    for (Slot& s : slots_) {
        release(s);
        alDeleteSources(1, &s.source);
    }
    // An id of 0, kept for a clip whose upload failed, is ignored by alDeleteBuffers().
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void OpenAlOutput::sync(const AudioService& service, float timeScale) {
    alcMakeContextCurrent(context_);
    placeListener(service);
    // Before the play() calls below, so voices that start this frame can take the slots of those
    // that ended.
    freeEndedVoices(service);
    for (const AudioSource* s : service.sources()) {
        if (!s->mainVoice() && s->oneShots().empty()) continue;
        Params p{};
        p.gain = service.audibleGain(*s);
        // Pitch 1.5 at a time scale of 0.5 plays at 0.75. A rate of 0 becomes a hold, because
        // OpenAL has no standing still by pitch.
        p.rate = std::max(s->pitch, 0.0f) * (s->ignoreTimeScale ? 1.0f : timeScale);
        p.hold = s->isPaused() || p.rate <= 0;
        p.panned = s->spatialBlend > 0;
        // A sound that is not panned sits at the origin relative to the listener, which puts it
        // right at the listener wherever that is.
        toAl(p.panned ? s->object().position() : vec3(0), p.position);
        if (const AudioVoice* main = s->mainVoice()) {
            p.loop = s->loop;
            play(*main, p);
        }
        p.loop = false;
        const float gain = p.gain;
        for (const AudioVoice& shot : s->oneShots()) {
            // Worked out from the saved source gain, since p is reused and the scales would
            // otherwise multiply up from shot to shot.
            p.gain = gain * shot.volumeScale;
            play(shot, p);
        }
    }
    alGetError();  // a failing call leaves a sound unheard, never the game stopped
}

void OpenAlOutput::placeListener(const AudioService& service) {
    const AudioListener* l = service.listener();
    const SceneObject* o = l ? &l->object() : nullptr;
    ALfloat position[3], orientation[6];
    toAl(o ? o->position() : vec3(0), position);
    // OpenAL takes the orientation as six floats, the forward vector and then the up vector.
    // Without a listener the default axes at the origin stand in.
    toAl(o ? o->forward() : math::forward, orientation);
    toAl(o ? o->up() : math::up, orientation + 3);
    alListenerfv(AL_POSITION, position);
    alListenerfv(AL_ORIENTATION, orientation);
}

// Marks the slots whose voice a source still lists, then releases the rest. Paused voices are
// still listed and keep their slot. A restarted clip has a new id, so its old slot is released
// here and play() claims one for the new start.
void OpenAlOutput::freeEndedVoices(const AudioService& service) {
    for (Slot& s : slots_) s.seen = false;
    auto mark = [this](const AudioVoice& v) {
        if (auto it = slotOfVoice_.find(v.id); it != slotOfVoice_.end()) slots_[it->second].seen = true;
    };
    for (const AudioSource* s : service.sources()) {
        if (const AudioVoice* main = s->mainVoice()) mark(*main);
        for (const AudioVoice& shot : s->oneShots()) mark(shot);
    }
    for (Slot& s : slots_)
        if (s.voice && !s.seen) release(s);
}

void OpenAlOutput::play(const AudioVoice& voice, const Params& p) {
    Slot* slot = slotFor(voice);
    if (!slot) return;
    const ALuint al = slot->source;
    if (slot->seeks != voice.seeks) {
        // Rewinding gives AL_INITIAL, which the state query below then reads. A seek made during a
        // hold therefore waits, and the sound starts at the new position when the hold ends.
        alSourceRewind(al);  // started afresh below at the new position
        slot->seeks = voice.seeks;
    }
    alSourcef(al, AL_GAIN, p.gain);
    if (p.rate > 0) alSourcef(al, AL_PITCH, p.rate);
    // A stream loops itself, from the file: a looping queue would replay its few buffers.
    alSourcei(al, AL_LOOPING, p.loop && !slot->stream ? AL_TRUE : AL_FALSE);
    if (slot->stream) slot->stream->setLoop(p.loop);
    alSourcei(al, AL_SOURCE_RELATIVE, p.panned ? AL_FALSE : AL_TRUE);
    alSourcefv(al, AL_POSITION, p.position);

    // The last sample at most: OpenAL refuses an offset at the very end.
    const double length = voice.clip->length();
    const auto position = static_cast<ALfloat>(std::min(voice.position, length - 1.0 / voice.clip->sampleRate()));
    ALint state = AL_INITIAL;
    alGetSourcei(al, AL_SOURCE_STATE, &state);
    if (p.hold) {
        // A voice first met while held stays in AL_INITIAL and starts when the hold ends.
        if (state == AL_PLAYING) alSourcePause(al);
    } else if (slot->stream) {
        playStream(*slot, position, length, p.loop, state);
    } else if (state == AL_INITIAL || state == AL_PAUSED) {
        // A resumed sound is set to the game's position too, not just played on. AL_STOPPED has no
        // branch: the device has then finished the clip ahead of the game, and playing again would
        // repeat its end.
        alSourcef(al, AL_SEC_OFFSET, position);
        alSourcePlay(al);
    } else if (state == AL_PLAYING) {
        ALfloat offset = 0;
        alGetSourcef(al, AL_SEC_OFFSET, &offset);
        // Device 3.05 against game 3.00 is left to run; 3.15 is moved back.
        if (drift(offset, voice.position, length, p.loop) > kDriftTolerance) alSourcef(al, AL_SEC_OFFSET, position);
    }
}

// As play() does with a whole buffer; and a stream that ran dry in a stall
// starts again where the game is.
void OpenAlOutput::playStream(Slot& slot, double position, double length, bool loop, ALint state) {
    AudioStream& stream = *slot.stream;
    if (state == AL_PLAYING) stream.refill();
    // A paused stream is compared as well, so one that was held in step resumes with its queue
    // intact below, while one out of step is refilled from the file.
    const bool inStep = state != AL_INITIAL && drift(stream.position(), position, length, loop) <= kDriftTolerance;
    // A stopped stream that is not starved has played its last buffer, so it stays silent until
    // the game drops the voice.
    if (state == AL_INITIAL || stream.starved() || (state != AL_STOPPED && !inStep)) {
        if (stream.start(position, loop)) alSourcePlay(slot.source);
    } else if (state == AL_PAUSED) {
        alSourcePlay(slot.source);
    }
}

OpenAlOutput::Slot* OpenAlOutput::slotFor(const AudioVoice& voice) {
    if (auto it = slotOfVoice_.find(voice.id); it != slotOfVoice_.end()) return &slots_[it->second];
    auto free = std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.voice == 0; });
    // The voice gets no slot, but sync() asks again each frame while it is listed, so it can come
    // in later at its current game position.
    if (free == slots_.end()) return nullptr;
    if (AudioStream::streams(*voice.clip)) {
        // release() leaves a used source in AL_STOPPED, which play() takes for a finished sound;
        // rewinding makes it count as not yet started.
        alSourceRewind(free->source);
        free->stream = std::make_unique<AudioStream>(free->source, voice.clip, float32_);
    } else {
        const ALuint buffer = bufferFor(voice.clip);
        // The slot is not claimed, so it stays free for another voice.
        if (!buffer) return nullptr;
        alSourceRewind(free->source);
        alSourcei(free->source, AL_BUFFER, static_cast<ALint>(buffer));
    }
    free->voice = voice.id;
    free->seeks = voice.seeks;
    slotOfVoice_[voice.id] = static_cast<size_t>(free - slots_.begin());
    return &*free;
}

ALuint OpenAlOutput::bufferFor(const std::shared_ptr<AudioClip>& clip) {
    // The key is a bare address, so a hit counts just while its clip is alive. An expired entry
    // may belong to an earlier clip at the same address; it is erased below and the buffer made
    // anew.
    if (auto it = buffers_.find(clip.get()); it != buffers_.end() && !it->second.clip.expired())
        return it->second.id;
    // Buffers of clips that are gone: no voice holds them any more.
    std::erase_if(buffers_, [](auto& entry) {
        if (!entry.second.clip.expired()) return false;
        alDeleteBuffers(1, &entry.second.id);
        return true;
    });
    const bool stereo = clip->channels() == 2;
    ALuint id = 0;
    // Drops errors left by earlier calls, which would otherwise make the check after the upload
    // fail this clip.
    alGetError();
    alGenBuffers(1, &id);
    if (clip->isFloat() && float32_) {
        const auto& s = clip->samplesFloat();
        alBufferData(id, stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32, s.data(),
                     static_cast<ALsizei>(s.size() * sizeof(float)), clip->sampleRate());
    } else {
        const std::vector<int16_t> converted = clip->isFloat() ? to16(clip->samplesFloat()) : std::vector<int16_t>{};
        const auto& s = clip->isFloat() ? converted : clip->samples16();
        alBufferData(id, stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, s.data(),
                     static_cast<ALsizei>(s.size() * sizeof(int16_t)), clip->sampleRate());
    }
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        id = 0;  // remembered as 0: the clip stays unheard rather than retried every frame
    } else {
        clip->releaseSamples();  // the buffer holds a copy
    }
    buffers_[clip.get()] = Buffer{clip, id};
    return id;
}

void OpenAlOutput::release(Slot& slot) {
    alSourceStop(slot.source);
    // Detached before the stream is reset, because the stream's destructor deletes the buffers
    // that were queued here.
    alSourcei(slot.source, AL_BUFFER, 0);
    slot.stream.reset();
    // Erased while slot.voice still holds the id. The destructor also releases free slots; their 0
    // is in no map entry, so nothing happens.
    slotOfVoice_.erase(slot.voice);
    slot.voice = 0;
}

std::vector<OpenAlOutput::VoiceState> OpenAlOutput::voices() const {
    alcMakeContextCurrent(context_);
    std::vector<VoiceState> out;
    for (const Slot& s : slots_) {
        if (!s.voice) continue;
        ALint state = 0;
        VoiceState v{s.voice, false, false, 0, 0, 0};
        alGetSourcei(s.source, AL_SOURCE_STATE, &state);
        v.playing = state == AL_PLAYING;
        v.paused = state == AL_PAUSED;
        alGetSourcef(s.source, AL_SEC_OFFSET, &v.offset);
        // For a stream, OpenAL's own offset counts from the front of the queue, not from the start
        // of the clip.
        if (s.stream) v.offset = static_cast<float>(s.stream->position());
        alGetSourcef(s.source, AL_GAIN, &v.gain);
        alGetSourcef(s.source, AL_PITCH, &v.pitch);
        out.push_back(v);
    }
    return out;
}

}  // namespace orv
