#pragma once
// Shared fixture of the animation tests: a world with only the animation
// service, clips written inline, and a component that records clip events.
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationService.h"
#include "support/TestWorld.h"

namespace orv::test {

// Receives clip events and is animated through its reflected fields.
class AnimProbe : public Component {
public:
    float intensity = 0;
    bool lit = false;
    std::vector<std::string> calls;         // "Name" or "Name:argument"
    std::vector<uint64_t> frames;           // the frame of each call
    void record(const std::string& what) {
        calls.push_back(what);
        frames.push_back(time().frameCount);
    }
    void Step() { record("Step"); }
    void Say(std::string s) { record("Say:" + s); }
    void Count(int n) { record("Count:" + std::to_string(n)); }
    void Loud(float v) { record("Loud:" + std::to_string(v)); }
    static void reflect(Reflector<AnimProbe>& r) {
        r.field("intensity", &AnimProbe::intensity).field("lit", &AnimProbe::lit);
        r.op("Step", &AnimProbe::Step).op("Say", &AnimProbe::Say).op("Count", &AnimProbe::Count).op("Loud", &AnimProbe::Loud);
    }
};

// A second receiver type: events reach every component that has the operation.
class AnimProbeEcho : public Component {
public:
    int steps = 0;
    void Step() { ++steps; }
    static void reflect(Reflector<AnimProbeEcho>& r) { r.op("Step", &AnimProbeEcho::Step); }
};

inline std::shared_ptr<AnimationClip> clipFrom(const std::string& name, const char* json) {
    std::string error;
    auto clip = AnimationClip::fromJson(Json::parse(json), name, error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

struct AnimWorld : ::testing::Test {
    std::unique_ptr<World> world = [] {
        auto w = makeWorld(false);
        w->addService(std::make_unique<AnimationService>(*w));
        return w;
    }();
    Scene& scene = world->emptyScene();

    // An object with an Animation holding the clips; nothing plays by itself.
    Animation* animated(SceneObject* o, std::vector<std::shared_ptr<AnimationClip>> clips) {
        auto* a = o->add<Animation>();
        a->playAutomatically = false;
        for (auto& c : clips) a->addClip(c);
        return a;
    }
};

}  // namespace orv::test
