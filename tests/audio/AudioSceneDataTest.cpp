// Audio components as scene data, on-screen controls and animation events see them.
#include "AudioTestSupport.h"

namespace orv {
namespace {

using test::AudioWorld;
using test::halfSecond;

// Drives audio components through the type registry, where fields and operations are looked up by
// name and given JSON values, and then checks the effect on the component or the service. Clip
// names resolve through the world's assets, so the tests that use one first add a clip made in
// memory under that name. The last test builds a plain world instead, to show that the audio
// service comes with it.
TEST(AudioSceneData, SourceFieldsAreSetByName) {
    AudioWorld w;
    w.world->assets().add<AudioClip>("creak", halfSecond());
    const TypeInfo* type = TypeRegistry::instance().find("AudioSource");
    ASSERT_NE(type, nullptr);
    AudioSource* s = w.source(nullptr);
    // The numbers are exact in float, so writing a field back gives the same JSON. With 0.3 the
    // float would come back as about 0.30000001 and the comparison would fail.
    const Json values = {{"clip", "creak"},       {"volume", 0.25},      {"pitch", 1.5},
                         {"loop", true},          {"mute", true},        {"playOnAwake", false},
                         {"spatialBlend", 0.75},  {"minDistance", 2.0},  {"maxDistance", 30.0}};
    for (auto& [name, value] : values.items()) {
        const FieldInfo* f = type->field(name);
        ASSERT_NE(f, nullptr) << name;
        std::vector<std::string> errors;
        EXPECT_TRUE(setField(*s, *f, value, &errors)) << name;
        EXPECT_EQ(f->write(*s), value) << name;
    }
    // Compares pointers: the field holds the very clip the database shares under that name.
    EXPECT_EQ(s->clip, w.world->assets().load<AudioClip>("creak"));
    EXPECT_TRUE(s->loop && s->mute && !s->playOnAwake);
    EXPECT_EQ(s->maxDistance, 30.0f);
}

TEST(AudioSceneData, OperationsPlayPauseAndStop) {
    AudioWorld w;
    w.world->assets().add<AudioClip>("step", halfSecond());
    const TypeInfo* type = TypeRegistry::instance().find("AudioSource");
    ASSERT_NE(type, nullptr);
    AudioSource* s = w.source(halfSecond());
    auto call = [&](const char* op, const Json& arg = nullptr) {
        const OperationInfo* info = type->operation(op);
        // EXPECT, since a fatal assertion cannot be used in a lambda that returns a value; the
        // null test in the return guards the call instead.
        EXPECT_NE(info, nullptr) << op;
        return info && callOperation(*s, *info, arg, nullptr);
    };
    ASSERT_TRUE(call("Play"));
    EXPECT_TRUE(s->isPlaying());
    ASSERT_TRUE(call("Pause"));
    EXPECT_TRUE(s->isPaused());
    ASSERT_TRUE(call("UnPause"));
    EXPECT_TRUE(s->isPlaying());
    ASSERT_TRUE(call("PlayOneShot", "step"));
    EXPECT_EQ(s->oneShots().size(), 1u);
    // The operation itself succeeds even though the name finds no clip, so the count of one-shots
    // is the real check.
    EXPECT_TRUE(call("PlayOneShot", "no such sound"));  // a line in the log, nothing played
    EXPECT_EQ(s->oneShots().size(), 1u);
    ASSERT_TRUE(call("Stop"));
    EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSceneData, TheListenerSetsTheMasterVolume) {
    AudioWorld w;
    const TypeInfo* type = TypeRegistry::instance().find("AudioListener");
    ASSERT_NE(type, nullptr);
    const OperationInfo* op = type->operation("SetVolume");
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->arg, ArgKind::Float);
    EXPECT_TRUE(callOperation(*w.listener, *op, 0.4, nullptr));
    // The component's operation ends up in the service's master volume, not in a setting of the
    // listener alone.
    EXPECT_FLOAT_EQ(w.service->masterVolume(), 0.4f);
}

TEST(AudioSceneData, EveryWorldHasTheAudioService) {
    auto world = test::makeWorld(true);
    auto* service = world->service<AudioService>();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->device(), nullptr);  // headless: nothing to hear
    Scene& scene = world->emptyScene();
    auto* s = scene.create("Radio")->add<AudioSource>();
    s->clip = halfSecond();
    s->play();
    // Thirty frames cover the half second, so the sound ends by game time with no device behind
    // it.
    test::run(*world, 30);
    EXPECT_FALSE(s->isPlaying());
}

}  // namespace
}  // namespace orv
