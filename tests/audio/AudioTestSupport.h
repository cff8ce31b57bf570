#pragma once
// A world with the audio service (silent unless asked), a listener at the
// origin, and clips made in code.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "support/TestWorld.h"

namespace orv::test {

// A quiet sine of `frames` mono frames.
inline std::shared_ptr<AudioClip> tone(int64_t frames, int rate = 22050) {
    std::vector<float> samples(static_cast<size_t>(frames));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.25f * std::sin(0.05f * static_cast<float>(i));
    return AudioClip::fromSamples("tone", 1, rate, std::move(samples));
}

// Half a second at 22050 Hz.
inline std::shared_ptr<AudioClip> halfSecond() { return tone(11025); }

struct AudioWorld {
    explicit AudioWorld(AudioService::Output output = AudioService::Output::Silent) {
        world->addService(std::make_unique<AudioService>(*world, output));
        service = world->service<AudioService>();
        scene = &world->emptyScene();
        listener = scene->create("Camera")->add<AudioListener>();
    }
    // A source on a new object, not playing yet.
    AudioSource* source(std::shared_ptr<AudioClip> clip, vec3 position = vec3(0)) {
        SceneObject* o = scene->create("Speaker");
        o->setPosition(position);
        auto* s = o->add<AudioSource>();
        s->clip = std::move(clip);
        return s;
    }
    void run(int frames, float dt = 1.0f / 60) { test::run(*world, frames, dt); }

    std::unique_ptr<World> world = makeWorld(false);
    AudioService* service = nullptr;
    Scene* scene = nullptr;
    AudioListener* listener = nullptr;
};

}  // namespace orv::test
