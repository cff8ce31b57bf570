// The screen effects: the freeze, the hurt overlay, the scared look.
#include "PlayerFixture.h"

#include "engine/render/PostProcessProfile.h"

namespace orv::test {
namespace {

struct ScreenEffectsTest : PlayerFixture {
    // Runs until `done` holds; the game time it took.
    template <class F>
    double until(F&& done, double limit = 30) {
        // The condition is tested before the first frame, so one that already holds gives 0. One
        // that never holds gives about `limit`, far from every time expected below, so the
        // caller's check fails.
        double from = world->time.time;
        while (!done() && world->time.time - from < limit) frames(1);
        return world->time.time - from;
    }
    float bloodAlpha() const { return effects->BloodScreen1->color.w; }
};

TEST_F(ScreenEffectsTest, TheFreezeStopsWalkingButNotLookingForExactlySevenSeconds) {
    load();
    effects->FrozePlayer();
    EXPECT_TRUE(effects->Frozen);
    world->input.setMoveAxis({0, 1});
    vec3 from = position();
    frames(30);
    frameWith([](Input& in) { in.addLook({0, 30}); });
    EXPECT_FLOAT_EQ(fps->rotationX, -1) << "the view turns";
    // The 31 frames already run, about 0.52 s, belong to the freeze, which leaves about 6.48 s to
    // wait here.
    double frozenFor = 31 * frameTime + until([&] { return fps->AbleToMove; });
    EXPECT_NEAR(frozenFor, 7, frameTime + 1e-4);
    EXPECT_LT(horizontalDistance(from, position()), 1e-4f) << "no step in seven seconds";
    EXPECT_FALSE(effects->Frozen);
    EXPECT_GT(effects->FrostScreen->color.w, 0.99f) << "the frost had covered the screen";
    frames(30);
    // Half a second at 6 m/s is 3 m, so 2 m leaves room for getting under way.
    EXPECT_GT(horizontalDistance(from, position()), 2) << "walks again";
    // With the 30 frames above this makes 3 s, while a full frost needs 2 s to fade.
    seconds(2.5);
    EXPECT_LE(effects->FreezeVolume, 0) << "the frost fades at 0.5 a second";
}

TEST_F(ScreenEffectsTest, ASecondFreezeStartsTheSevenSecondsAgain) {
    load();
    effects->FrozePlayer();
    seconds(4);
    effects->FrozePlayer();
    // Had the first freeze's timer gone on, only 3 s would be left.
    EXPECT_NEAR(until([&] { return fps->AbleToMove; }), 7, frameTime + 1e-4);
}

TEST_F(ScreenEffectsTest, HurtStaysFourAndAHalfSecondsAfterTheLastBite) {
    load();
    effects->FanHurt();
    EXPECT_TRUE(effects->Camera->isPlaying("playerHurt"));
    seconds(3);
    effects->FanHurt();  // a second bite
    // Counted from the first bite, only 1.5 s would remain.
    EXPECT_NEAR(until([&] { return !effects->Hurt; }), 4.5, frameTime + 1e-4);
    EXPECT_GT(bloodAlpha(), 0.99f);
}

TEST_F(ScreenEffectsTest, ATrapsBloodStaysUntilReleasedThenFadesAtHalfASecond) {
    load();
    // Set directly rather than through FanHurt, so no 4.5 s timer clears it during the ten
    // seconds.
    effects->Hurt = true;
    effects->Blood = 1;  // a bear trap
    seconds(10);
    EXPECT_FLOAT_EQ(bloodAlpha(), 1);
    EXPECT_EQ(effects->BloodScreen1->color, vec4(1, 0, 1, 1));
    effects->Hurt = false;  // released
    seconds(1);
    EXPECT_NEAR(bloodAlpha(), 0.5f, 0.01f);
    // The overlay shows the previous frame's value.
    EXPECT_NEAR(until([&] { return bloodAlpha() <= 0; }), 1, 3 * frameTime);
}

TEST_F(ScreenEffectsTest, TheScaredLookComesInHalfASecondAndGoesInEight) {
    load();
    auto profile = PostProcessProfile::shared(*world);
    effects->NormalSee = true;
    double in = until([&] { return effects->Scare1 > effects->Max1; });
    // The limit of 0.8 is reached at 1.5 a second, in about 0.53 s.
    EXPECT_NEAR(in, 0.8 / 1.5, 2 * frameTime);
    EXPECT_GT(effects->Scare2, effects->Max2) << "the vignette, sooner";
    // One more frame carries the values into the shared profile.
    frames(1);
    EXPECT_FLOAT_EQ(profile->chromaticAberration.intensity, effects->Scare1);
    EXPECT_FLOAT_EQ(profile->vignette.intensity, effects->Scare2);
    EXPECT_LT(effects->Scare1, effects->Max1 + 1.5f * frameTime) << "held at its limit";

    effects->NormalSee = false;
    // The rise may pass its limit by up to 0.025, worth 0.25 s of the slow fade, so the time is
    // reckoned from the value reached.
    const float top = effects->Scare1;
    double out = until([&] { return effects->Scare1 < 0; });
    EXPECT_NEAR(out, top / 0.1f, 2 * frameTime) << "about 8 s";
    EXPECT_LT(effects->Scare2, 0);
    EXPECT_GT(effects->Scare1, -0.1f * frameTime - 1e-6f) << "passes zero by one step at most";
}

TEST_F(ScreenEffectsTest, TheOverlaysNeverTakeATouch) {
    load();
    for (const char* name : {"BloodScreen1", "FrostScreen", "BloodBitenScreen", "BloodScreenHit",
                             "BloodScreenGameover", "BloodScreenDay4"})
        EXPECT_FALSE(world->scene()->findPath(std::string("ScreenEffects/") + name)->get<Image>()->raycastTarget)
            << name;
    effects->Blood = 1;
    effects->Hurt = true;
    // Two frames, because the overlay lags one behind Blood.
    frames(2);
    // The stick still takes a finger under the blood.
    frameWith([&](Input& in) { in.touchBegin(1, stickCentre() + vec2(0, stickSize().y / 4)); });
    // A quarter of the stick's size is half of its radius, hence 0.5.
    EXPECT_NEAR(stick->InputDirection.y, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace orv::test
