// The cost of one animation frame: 200 house enemies of 10 rigid parts each,
// every part's rotation (and the body's height) keyed, playing one clip or
// cross-fading between two.
#include <benchmark/benchmark.h>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationService.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace orv {
namespace {

const char* partNames[] = {"Body", "Head", "ArmL", "ArmR", "ForearmL", "ForearmR", "LegL", "LegR", "ShinL", "ShinR"};

// A looping clip swinging every part about X, keyed every quarter of its length.
std::shared_ptr<AnimationClip> gait(const std::string& name, float length, float swing) {
    Json curves = Json::array();
    for (int p = 0; p < 10; ++p) {
        Json keys = Json::array();
        for (int k = 0; k <= 4; ++k) {
            float phase = (k % 2 == 0 ? 1.0f : -1.0f) * (p % 2 == 0 ? 1.0f : -1.0f);
            keys.push_back({{"time", length * k / 4}, {"value", {swing * phase, p * 3.0f, 0}}});
        }
        curves.push_back({{"path", partNames[p]}, {"property", "localRotation"}, {"keys", keys}});
    }
    curves.push_back({{"path", "Body"}, {"property", "localPosition"},
                      {"keys", {{{"time", 0}, {"value", {0, 1.0, 0}}}, {{"time", length / 2}, {"value", {0, 1.05, 0}}},
                                {{"time", length}, {"value", {0, 1.0, 0}}}}}});
    std::string error;
    Json clip = {{"wrapMode", "loop"}, {"curves", curves}};
    return AnimationClip::fromJson(clip, name, error);
}

struct Crowd {
    std::unique_ptr<World> world;
    AnimationService* service = nullptr;
    std::vector<Animation*> animations;

    Crowd() {
        setLogQuiet(true);
        WorldConfig c;
        c.createServices = false;
        world = std::make_unique<World>(c);
        auto s = std::make_unique<AnimationService>(*world);
        service = s.get();
        world->addService(std::move(s));
        Scene& scene = world->emptyScene();
        auto walk = gait("Walk", 1.0f, 30);
        auto idle = gait("Idle", 2.5f, 5);
        for (int i = 0; i < 200; ++i) {
            SceneObject* enemy = scene.create("Enemy" + std::to_string(i));
            enemy->setPosition(vec3(i % 20, 0, i / 20));
            for (const char* part : partNames) scene.create(part, enemy);
            auto* anim = enemy->add<Animation>();
            anim->playAutomatically = false;
            anim->addClip(walk);
            anim->addClip(idle);
            anim->play("Walk");
            anim->state("Walk")->setTime(i * 0.01);
            animations.push_back(anim);
        }
    }
};

void BM_Play200Characters(benchmark::State& state) {
    Crowd crowd;
    for (auto _ : state) crowd.service->frame(1.0f / 60);
    state.counters["parts"] = 200 * 10;
}
BENCHMARK(BM_Play200Characters);

// Every character is always in the middle of a 0.3 s fade: a new one starts
// every 15 frames toward the other clip.
void BM_Blend200Characters(benchmark::State& state) {
    Crowd crowd;
    int frame = 0;
    bool toIdle = true;
    for (auto _ : state) {
        if (frame++ % 15 == 0) {
            for (Animation* a : crowd.animations) a->crossFade(toIdle ? "Idle" : "Walk", 0.3f);
            toIdle = !toIdle;
        }
        crowd.service->frame(1.0f / 60);
    }
    state.counters["parts"] = 200 * 10;
}
BENCHMARK(BM_Blend200Characters);

}  // namespace
}  // namespace orv

BENCHMARK_MAIN();
