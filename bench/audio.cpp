// The cost of a frame of the audio service with 500 playing 3D sources:
// headless (timing only) and through an OpenAL Soft device (its "null"
// driver unless ALSOFT_DRIVERS says otherwise), where the first 32 sounds
// are mirrored to OpenAL sources.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlOutput.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace orv {
namespace {

constexpr int kSources = 500;

struct AudioBench {
    explicit AudioBench(AudioService::Output output) {
        setLogQuiet(true);
        WorldConfig c;
        c.createServices = false;
        world = std::make_unique<World>(c);
        world->addService(std::make_unique<AudioService>(*world, output));
        service = world->service<AudioService>();
        Scene& scene = world->emptyScene("AudioBench");
        scene.create("Camera")->add<AudioListener>();
        // Two seconds of silence at 44.1 kHz: mixed like any sound, heard by no one.
        auto clip = AudioClip::fromSamples("hum", 1, 44100, std::vector<int16_t>(88200));
        for (int i = 0; i < kSources; ++i) {
            SceneObject* o = scene.create("Speaker" + std::to_string(i));
            o->setPosition(vec3(i % 25, 0, i / 25));
            auto* s = o->add<AudioSource>();
            s->clip = clip;
            s->loop = true;
            s->spatialBlend = 1;
            s->play();
        }
    }
    std::unique_ptr<World> world;
    AudioService* service = nullptr;
};

void BM_Frame500SourcesHeadless(benchmark::State& state) {
    AudioBench b(AudioService::Output::Silent);
    for (auto _ : state) b.world->step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * kSources);
}
BENCHMARK(BM_Frame500SourcesHeadless);

void BM_Frame500SourcesOnDevice(benchmark::State& state) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    AudioBench b(AudioService::Output::Device);
    if (!b.service->device()) {
        state.SkipWithError("no OpenAL device opens here");
        return;
    }
    for (auto _ : state) b.world->step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * kSources);
    state.counters["voices"] = static_cast<double>(b.service->device()->voices().size());
}
BENCHMARK(BM_Frame500SourcesOnDevice);

}  // namespace
}  // namespace orv

BENCHMARK_MAIN();
