/*
 * Tracks enabled sources and listeners, advances the sources at frameBegin and lets the device
 * sync with them in lateFrame. The two calls share reported_: lateFrame notes how many started
 * sounds have been seen, and the next frameBegin drops just those. With 3 noted and a fourth begun
 * afterwards, the fourth stays for the coming frame.
 */
#include "engine/audio/AudioService.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlOutput.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace orv {

static const bool registered = ServiceRegistry::add({"audio", 60, false, [](World& w) {
    return std::make_unique<AudioService>(w, w.headless() ? AudioService::Output::Silent : AudioService::Output::Device);
}});

AudioService::AudioService(World& world, Output output) : world_(world) {
    if (output != Output::Device) return;
    std::string why;
    device_ = OpenAlOutput::open(why);
    if (!device_) log("audio: no sound device (", why, "); the game goes on without sound");
}

// Defined here, where OpenAlOutput is a complete type, as the unique_ptr needs for deleting it.
AudioService::~AudioService() = default;

void AudioService::setMasterVolume(float volume) { masterVolume_ = std::clamp(volume, 0.0f, 1.0f); }

// With a minimum of 2 and a maximum of 10, distance 5 gives 0.4 and distance 50 gives 0.2. The
// small floor avoids dividing by zero, and a maximum below the minimum is raised to it.
float distanceRolloff(float distance, float minDistance, float maxDistance) {
    const float nearest = std::max(minDistance, 1e-4f);
    const float d = std::min(distance, std::max(maxDistance, nearest));
    return d <= nearest ? 1.0f : nearest / d;
}

float AudioService::audibleGain(const AudioSource& s) const {
    const AudioListener* l = listener();
    if (!l || s.mute) return 0;
    const float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
    float spatial = 1;
    if (blend > 0) {
        const float distance = glm::length(s.object().position() - l->object().position());
        // Half blended, a rolloff of 0.4 gives 0.7.
        spatial = 1 - blend + blend * distanceRolloff(distance, s.minDistance, s.maxDistance);
    }
    return std::clamp(s.volume, 0.0f, 1.0f) * masterVolume_ * spatial;
}

void AudioService::frameBegin() {
    // What a frame's late updates had to read goes; what began since (a script
    // or a test between frames) is this frame's.
    started_.erase(started_.begin(), started_.begin() + std::ptrdiff_t(std::min(reported_, started_.size())));
    reported_ = 0;
    std::vector<SceneObject*> finished;
    for (AudioSource* s : sources_) {
        s->advance(s->ignoreTimeScale ? world_.time.unscaledDeltaTime : world_.time.deltaTime);
        if (s->state_.destroyWhenDone && !s->hasSound()) finished.push_back(&s->object());
    }
    // Destroyed only after the loop, because a source that leaves on disable changes sources_
    // while it is being walked.
    for (SceneObject* o : finished) o->scene().destroy(o);
}

void AudioService::lateFrame(float) {
    reported_ = started_.size();
    if (device_) device_->sync(*this, world_.time.timeScale);
}

void AudioService::addSource(AudioSource* s) {
    s->state_.serviceSlot = static_cast<int>(sources_.size());
    sources_.push_back(s);
}

// Moves the last source into the freed slot, so removal takes constant time but the order isn't
// kept. The slot is set to -1 last, since the removed source may itself be the last one; a
// repeated call then returns early.
void AudioService::removeSource(AudioSource* s) {
    const int slot = s->state_.serviceSlot;
    if (slot < 0) return;
    sources_[slot] = sources_.back();
    sources_[slot]->state_.serviceSlot = slot;
    sources_.pop_back();
    s->state_.serviceSlot = -1;
}

void AudioService::addListener(AudioListener* l) { listeners_.push_back(l); }

void AudioService::removeListener(AudioListener* l) { std::erase(listeners_, l); }

}  // namespace orv
