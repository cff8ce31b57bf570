// Crouching: the key and the buttons, the animation lock, the low ceiling,
// the capsule, and when the controls hide.
#include "PlayerFixture.h"

#include "engine/ui/Selectable.h"
#include "engine/ui/UIService.h"

namespace orv::test {
namespace {

// A slab 1.7 m over the floor, from 3 m to 7 m ahead of the player: room
// for a crouched player, not for a standing one.
constexpr const char* lowCeiling = R"({"name": "Table", "static": true, "position": [0, 1.95, 5],
    "components": [{"type": "BoxCollider", "size": [6, 0.5, 4]}]})";

struct CrouchTest : PlayerFixture {
    SceneObject* crouchButton() const { return world->scene()->findPath("Player/PlayerControls/CrouchControls/CrouchButton"); }
    SceneObject* standButton() const { return world->scene()->findPath("Player/PlayerControls/CrouchControls/StandButton"); }
    SceneObject* controls() const { return world->scene()->findPath("Player/PlayerControls/CrouchControls"); }
    // Press and release take a frame each, so a second call counts as a new press rather than a
    // key still held.
    void pressC() {
        frameWith([](Input& in) { in.keyPress("C"); });
        frameWith([](Input& in) { in.keyRelease("C"); });
    }
    // Returns false when the button cannot be pressed, for example while it is hidden. The press
    // shows its effect after the next frame.
    bool tap(const char* button) { return world->service<UIService>()->pressControl(button); }
    // Tests wait by the length of the clip itself, so they keep working when the animation is
    // retimed.
    float clip(const char* name) const { return crouch->Anim->getClipLength(name); }
    // Lets go of the axis and runs two more frames, so the player is at rest when the caller
    // checks the position.
    void walkForward(double s) {
        world->input.setMoveAxis({0, 1});
        seconds(s);
        world->input.setMoveAxis({0, 0});
        frames(2);
    }
};

TEST_F(CrouchTest, TheKeyCrouchesAndStandsAndTheCapsuleFollowsTheView) {
    load();
    auto* cc = fps->characterController.get();
    // Taken before the crouch, as the measure for both the lowered head and the return to full
    // height.
    const float standingTop = cc->center.y + cc->height / 2;
    pressC();
    EXPECT_TRUE(crouch->IsCrouched && fps->IsCrouched && crouch->isCrouching);
    EXPECT_FALSE(crouch->Starter) << "locked while the clip plays";
    seconds(clip("PlayerHukarSig"));
    EXPECT_TRUE(crouch->Starter);
    EXPECT_NEAR(fps->CamPivot->localPosition().y, 0.95f, 1e-4f);
    // With the bottom at 0 the centre sits at half the height, so height and centre have to change
    // together. The top then drops by 0.65 m, just as the view does from 1.6 to 0.95.
    EXPECT_NEAR(cc->center.y - cc->height / 2, 0, 1e-5f) << "the feet stay on the floor";
    EXPECT_NEAR(standingTop - (cc->center.y + cc->height / 2), 1.6f - 0.95f, 1e-4f) << "the head goes down";

    pressC();
    EXPECT_FALSE(crouch->IsCrouched || fps->IsCrouched || crouch->isCrouching);
    seconds(clip("PlayerReserSig"));
    EXPECT_TRUE(crouch->Starter);
    EXPECT_NEAR(cc->center.y + cc->height / 2, standingTop, 1e-4f);
}

TEST_F(CrouchTest, PressingDuringTheAnimationDoesNothingAndHidesBothButtons) {
    load();
    EXPECT_TRUE(crouchButton()->activeSelf());
    EXPECT_FALSE(standButton()->activeSelf());
    pressC();
    // If this press counted, it would stand the player up again and the next check would fail.
    pressC();  // still going down
    EXPECT_TRUE(crouch->IsCrouched);
    EXPECT_FALSE(crouchButton()->activeSelf() || standButton()->activeSelf());
    EXPECT_FALSE(tap("CrouchButton"));
    seconds(clip("PlayerHukarSig"));
    EXPECT_TRUE(crouch->IsCrouched);
    EXPECT_TRUE(standButton()->activeSelf());
    EXPECT_FALSE(crouchButton()->activeSelf());
}

TEST_F(CrouchTest, TheButtonsCrouchAndStand) {
    load();
    ASSERT_TRUE(tap("CrouchButton"));
    frames(1);
    EXPECT_TRUE(crouch->IsCrouched);
    // The stand button stays hidden until the clip is over, and a tap before that would be
    // refused.
    seconds(clip("PlayerHukarSig"));
    ASSERT_TRUE(tap("StandButton"));
    frames(1);
    EXPECT_FALSE(crouch->IsCrouched);
}

TEST_F(CrouchTest, UnderALowCeilingTheKeyAndTheButtonCannotStandThePlayerUp) {
    load(lowCeiling);
    // Standing, the player walks into the edge of the slab and stops.
    walkForward(1);
    // At 6 m/s a free walk would end near z = 6; the slab begins at z = 3 and the capsule's own
    // radius keeps the player short of it.
    EXPECT_LT(position().z, 3 - 0.3f);
    EXPECT_FALSE(crouch->IsBelow);

    pressC();
    seconds(clip("PlayerHukarSig"));
    // 1.5 s at that speed is about 4.1 m: from just before the slab to under it, short of its far
    // edge at z = 7.
    walkForward(1.5);  // 2.75 m/s crouched
    ASSERT_GT(position().z, 4);
    EXPECT_TRUE(crouch->IsBelow);

    pressC();
    EXPECT_TRUE(crouch->IsCrouched) << "the key";
    Button* stand = standButton()->get<Button>();
    EXPECT_TRUE(standButton()->activeSelf()) << "shown...";
    EXPECT_FALSE(stand->interactable) << "...but not pressable";
    // The result is ignored on purpose; what counts is that the player is still crouched a frame
    // later.
    tap("StandButton");
    frames(1);
    EXPECT_TRUE(crouch->IsCrouched) << "the button";

    walkForward(1.5);  // out from under the slab
    ASSERT_GT(position().z, 7.5f);
    EXPECT_FALSE(crouch->IsBelow);
    EXPECT_TRUE(stand->interactable);
    pressC();
    EXPECT_FALSE(crouch->IsCrouched);
}

TEST_F(CrouchTest, TheControlsHideWhileFallingLandingPausedOrDisabled) {
    load();
    struct Case {
        const char* name;
        // All cases share one loaded world, so clear has to undo what set did. The fall ends by
        // itself: 3 m take about 0.3 s, and clear just waits a second.
        std::function<void()> set, clear;
    };
    const Case cases[] = {
        {"falling", [&] { player->setPosition({0, 3, 0}); }, [&] { seconds(1); }},
        {"paused", [] { Paused::IsPaused = true; }, [] { Paused::IsPaused = false; }},
        {"disabled", [&] { crouch->Disabled = true; }, [&] { crouch->Disabled = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        frames(2);
        EXPECT_FALSE(controls()->activeSelf());
        pressC();
        EXPECT_FALSE(crouch->IsCrouched) << "the key does nothing";
        c.clear();
        frames(2);
        EXPECT_TRUE(controls()->activeSelf());
    }
    // Comes last because nothing here ends the landing again.
    fall->Da();  // a hard landing
    frames(1);
    EXPECT_FALSE(controls()->activeSelf());
}

TEST_F(CrouchTest, ACaptureStandsThePlayerUpAtOnceAndFaster) {
    load();
    pressC();
    frames(3);  // still going down
    // Breaks into the running crouch clip, which the key and the buttons cannot do.
    crouch->CrouchStopJumpscare();
    EXPECT_FALSE(crouch->IsCrouched || fps->IsCrouched);
    EXPECT_FLOAT_EQ(crouch->Anim->state("PlayerReserSig")->speed, 1.5f);
    crouch->StopCrouch();  // a normal stand waits for the animation
    EXPECT_FALSE(crouch->Starter);
    // At 1.5 times the speed the clip needs two thirds of its length, so a full length is more
    // than enough.
    seconds(clip("PlayerReserSig"));
    EXPECT_TRUE(crouch->Starter);
    // Once unlocked, a normal stand plays at speed 1 again: the faster speed must not stick to the
    // clip.
    crouch->StopCrouch();
    EXPECT_FLOAT_EQ(crouch->Anim->state("PlayerReserSig")->speed, 1);
}

}  // namespace
}  // namespace orv::test
