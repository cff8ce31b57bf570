/*
 * Keeps a source's playback state as positions in seconds, without touching an audio device.
 * play() and playOneShot() make voices with fresh ids and report each start to the audio service;
 * advance() moves the voices on and drops those that have ended. An output reads the result
 * through mainVoice() and oneShots(). onEnable() registers the source with the service, and
 * onDisable() silences it and takes it off again.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioService.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace orv {

namespace {

// A frame whose game time lands within this of a clip's end ends it: frame
// times in float (1/60, 1/50 s) do not add up exactly to round lengths.
constexpr double kEndTolerance = 1e-6;

// Ids start at 1, which leaves 0 to mean no voice: the OpenAL output marks a free slot with it.
uint64_t nextVoiceId() {
    static uint64_t next = 0;
    return ++next;
}

// A clip of no frames is turned away here, since std::fmod() by a length of 0 would make a looping
// position NaN.
bool playable(const std::shared_ptr<AudioClip>& c) { return c && c->frames() > 0; }

// False when the voice has reached the end of a clip that does not loop.
bool advanceVoice(AudioVoice& v, double seconds, bool loop) {
    const double length = v.clip->length();
    v.position += seconds;
    if (v.position < length - kEndTolerance) return true;
    if (!loop) return false;
    // The overshoot is kept so a loop stays in time: with a length of 2, 1.9 plus a step of 0.3
    // gives 2.2 and goes on at 0.2. A position of 1.9999995 is unchanged by fmod, so the next line
    // takes it to 0.
    v.position = std::fmod(v.position, length);
    if (v.position >= length - kEndTolerance) v.position = 0;
    return true;
}

}  // namespace

void AudioSource::play() {
    state_.paused = false;
    state_.mainActive = playable(clip);
    state_.main = state_.mainActive ? AudioVoice{clip, 0, 1, nextVoiceId(), 0} : AudioVoice{};
    if (state_.mainActive) noteStarted(clip);
}

void AudioSource::noteStarted(const std::shared_ptr<AudioClip>& started) {
    // Only an enabled source is heard (and moved on) at all.
    if (state_.service) state_.service->started_.push_back({started, Ref<AudioSource>(this), object().position()});
}

void AudioSource::stop() {
    state_.mainActive = false;
    state_.main = {};
    state_.paused = false;
    state_.oneShots.clear();
}

void AudioSource::pause() {
    // Without a sound this does nothing, so a one-shot started later is not held.
    if (hasSound()) state_.paused = true;
}

void AudioSource::unPause() { state_.paused = false; }

void AudioSource::playOneShot(std::shared_ptr<AudioClip> shot, float volumeScale) {
    if (!playable(shot)) return;
    // Before the push below, which moves `shot` away.
    noteStarted(shot);
    state_.oneShots.push_back(AudioVoice{std::move(shot), 0, volumeScale, nextVoiceId(), 0});
}

void AudioSource::playOneShotNamed(const std::string& soundName) {
    std::string why;
    if (auto shot = world().assets().load<AudioClip>(soundName, &why)) playOneShot(std::move(shot));
    else log("PlayOneShot on '", object().path(), "': ", why);
}

bool AudioSource::isPlaying() const { return hasSound() && !state_.paused; }

float AudioSource::time() const { return state_.mainActive ? static_cast<float>(state_.main.position) : 0.0f; }

void AudioSource::setTime(float seconds) {
    if (!state_.mainActive) return;
    state_.main.position = std::clamp<double>(seconds, 0, state_.main.clip->length());
    // Tells an output to reposition even when the jump is too small for its drift check to notice.
    ++state_.main.seeks;
}

void AudioSource::advance(float seconds) {
    if (state_.paused) return;
    const double step = static_cast<double>(seconds) * std::max(pitch, 0.0f);
    if (state_.mainActive && !advanceVoice(state_.main, step, loop)) {
        state_.mainActive = false;
        state_.main = {};
    }
    // The predicate moves a shot on as well as testing it. One-shots share the source's pitch but
    // not its loop flag.
    std::erase_if(state_.oneShots, [step](AudioVoice& v) { return !advanceVoice(v, step, false); });
}

void AudioSource::onEnable() {
    // Set before play(), or noteStarted() would find no service and the start would go unreported.
    state_.service = world().service<AudioService>();
    if (state_.service) state_.service->addSource(this);
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
    if (state_.service) state_.service->removeSource(this);
    state_.service = nullptr;
}

void AudioSource::reflect(Reflector<AudioSource>& r) {
    r.field("clip", &AudioSource::clip).field("volume", &AudioSource::volume).field("pitch", &AudioSource::pitch);
    r.field("loop", &AudioSource::loop).field("mute", &AudioSource::mute).field("playOnAwake", &AudioSource::playOnAwake);
    r.field("spatialBlend", &AudioSource::spatialBlend).field("minDistance", &AudioSource::minDistance);
    r.field("maxDistance", &AudioSource::maxDistance).field("ignoreTimeScale", &AudioSource::ignoreTimeScale);
    r.op("Play", &AudioSource::play).op("Stop", &AudioSource::stop);
    r.op("Pause", &AudioSource::pause).op("UnPause", &AudioSource::unPause);
    r.op("PlayOneShot", &AudioSource::playOneShotNamed);
}
ORV_COMPONENT(AudioSource);

SceneObject* playClipAtPoint(World& world, std::shared_ptr<AudioClip> clip, vec3 position, float volume) {
    Scene* scene = world.scene();
    if (!scene || !playable(clip)) return nullptr;
    SceneObject* object = scene->create("One shot audio");
    object->setPosition(position);
    auto* source = object->add<AudioSource>();
    source->clip = std::move(clip);
    source->volume = volume;
    source->spatialBlend = 1;
    source->state_.destroyWhenDone = true;
    // Comes last because play() takes the clip as it is at the call and reports the object's
    // position.
    source->play();
    return object;
}

}  // namespace orv
