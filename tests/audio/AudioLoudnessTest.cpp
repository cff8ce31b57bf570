// How loud a source reaches the listener, and the master volume.
#include "AudioTestSupport.h"

namespace orv {
namespace {

using test::AudioWorld;
using test::halfSecond;

// Asks the service directly for the gain of a source, with no call to play and no frame run, so
// only settings and positions count. The gain is the product of the source's clamped volume, its
// distance rolloff blended in by spatialBlend, and the master volume, or zero when muted or
// unheard. Distance is measured from the service's current listener, which changes as listeners
// are added, disabled or deactivated.
TEST(AudioLoudness, FollowsVolumeBlendAndLogarithmicRolloff) {
    struct Case {
        const char* what;
        vec3 position;
        float spatialBlend, volume, minDistance, maxDistance;
        bool mute;
        float expected;
    };
    // Rolloff is minDistance / distance, with the distance held between the two limits: at 1000 m
    // with limits 2 and 100 it is 2 / 100 = 0.02. A half blend at 4 m lies midway between 1 and
    // 0.25, giving 0.625.
    const Case cases[] = {
        {"2D ignores distance", {100, 0, 0}, 0, 0.5f, 1, 500, false, 0.5f},
        {"3D at the min distance", {0, 1, 0}, 1, 1, 1, 500, false, 1},
        {"3D inside the min distance", {0, 0, 3}, 1, 1, 5, 500, false, 1},
        {"3D at twice the min distance", {0, 0, 2}, 1, 1, 1, 500, false, 0.5f},
        {"3D at ten metres", {6, 0, 8}, 1, 0.5f, 1, 500, false, 0.05f},
        {"3D beyond the max distance", {0, 0, 1000}, 1, 1, 2, 100, false, 0.02f},
        {"half blend mixes 2D and 3D", {0, 4, 0}, 0.5f, 1, 1, 500, false, 0.625f},
        {"blend above 1 is 3D", {0, 4, 0}, 3, 1, 1, 500, false, 0.25f},
        {"volume above 1 is 1", {0, 0, 0}, 0, 4, 1, 500, false, 1},
        {"muted", {0, 0, 0}, 0, 1, 1, 500, true, 0},
        {"min distance 0 is not a division by zero", {0, 0, 0}, 1, 1, 0, 500, false, 1},
    };
    AudioWorld w;
    // Off the origin, so that a distance measured from the world's centre instead of the listener
    // would fail the 3D cases.
    w.listener->object().setPosition(vec3(10, 0, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioSource* s = w.source(halfSecond(), vec3(10, 0, 0) + c.position);
        s->spatialBlend = c.spatialBlend;
        s->volume = c.volume;
        s->minDistance = c.minDistance;
        s->maxDistance = c.maxDistance;
        s->mute = c.mute;
        EXPECT_NEAR(w.service->audibleGain(*s), c.expected, 1e-6);
    }
}

TEST(AudioLoudness, MasterVolumeScalesEverySoundAndIsClamped) {
    AudioWorld w;
    AudioSource* s = w.source(halfSecond(), vec3(0, 0, 2));
    s->spatialBlend = 1;
    w.listener->setVolume(0.5f);
    EXPECT_EQ(w.service->masterVolume(), 0.5f);
    // Rolloff 1/2 at 2 m times master volume 0.5.
    EXPECT_NEAR(w.service->audibleGain(*s), 0.25f, 1e-6);
    w.service->setMasterVolume(3);
    EXPECT_EQ(w.listener->volume(), 1.0f);
    w.service->setMasterVolume(-1);
    EXPECT_EQ(w.service->audibleGain(*s), 0.0f);
}

TEST(AudioLoudness, TheListenerEnabledLastHearsAndNoneHearsNothing) {
    AudioWorld w;
    AudioSource* s = w.source(halfSecond(), vec3(0, 0, 4));
    s->spatialBlend = 1;
    auto* near = w.scene->create("Near")->add<AudioListener>();
    near->object().setPosition(vec3(0, 0, 2));
    EXPECT_EQ(w.service->listener(), near);
    // 2 m from the new listener; the first one, 4 m away, would give 0.25.
    EXPECT_NEAR(w.service->audibleGain(*s), 0.5f, 1e-6);
    near->setEnabled(false);
    EXPECT_EQ(w.service->listener(), w.listener);
    EXPECT_NEAR(w.service->audibleGain(*s), 0.25f, 1e-6);
    w.listener->object().setActive(false);
    EXPECT_EQ(w.service->listener(), nullptr);
    EXPECT_EQ(w.service->audibleGain(*s), 0.0f);
    // A negative distance counts as inside the minimum, at full loudness.
    EXPECT_EQ(distanceRolloff(-1, 1, 500), 1.0f);
}

}  // namespace
}  // namespace orv
