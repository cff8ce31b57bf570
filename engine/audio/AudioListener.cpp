/*
 * Registers an enabled listener with the world's audio service and passes volume calls on to it;
 * without the service, setting the volume does nothing.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioService.h"
#include "engine/core/World.h"

namespace orv {

float AudioListener::volume() const {
    AudioService* s = world().service<AudioService>();
    return s ? s->masterVolume() : 1.0f;
}

void AudioListener::setVolume(float v) {
    if (AudioService* s = world().service<AudioService>()) s->setMasterVolume(v);
}

void AudioListener::onEnable() {
    service_ = world().service<AudioService>();
    if (service_) service_->addListener(this);
}

// Uses the pointer kept by onEnable, then clears it so that a second call does nothing.
void AudioListener::onDisable() {
    if (service_) service_->removeListener(this);
    service_ = nullptr;
}

void AudioListener::reflect(Reflector<AudioListener>& r) { r.op("SetVolume", &AudioListener::setVolume); }
ORV_COMPONENT(AudioListener);

}  // namespace orv
