// The touch controller: walking speeds, looking, the look area and the gates.
#include "PlayerFixture.h"

namespace orv::test {
namespace {

struct ControllerTest : PlayerFixture {
    // Holds the stick at full forward deflection with a finger: a press on its
    // centre and a drag far above it.
    void holdStickForward() {
        frameWith([&](Input& in) { in.touchBegin(1, stickCentre()); });
        frameWith([&](Input& in) { in.touchMove(1, stickCentre() + vec2(0, 400)); });
    }
    void crouchDown() {
        frameWith([](Input& in) { in.keyPress("C"); });
        frameWith([](Input& in) { in.keyRelease("C"); });
        seconds(0.6);  // the crouch clip
        ASSERT_TRUE(fps->IsCrouched);
    }
    // A finger that goes down at `from`, moves by `drag` and lifts again.
    void swipe(vec2 from, vec2 drag, int finger = 2) {
        frameWith([&](Input& in) { in.touchBegin(finger, from); });
        frameWith([&](Input& in) { in.touchMove(finger, from + drag); });
        frameWith([&](Input& in) { in.touchEnd(finger, from + drag); });
    }
    float yaw() const { return player->eulerAngles().y; }
    // A drag that stays inside the look area, as a thumb would: `count`
    // swipes of `drag` pixels, each centred on the area.
    void swipes(vec2 drag, int count) {
        for (int i = 0; i < count; ++i) swipe(lookCentre() - drag * 0.5f, drag);
    }
};

struct SpeedCase {
    const char* name;
    bool crouched, inWeb, keyboard;
    float speed;  // metres per second at full deflection
};

TEST_F(ControllerTest, FullDeflectionWalksAtTheSpeedOfEachStance) {
    const SpeedCase cases[] = {
        {"standing, finger", false, false, false, 6},      {"standing, keys", false, false, true, 6},
        {"crouched, finger", true, false, false, 2.75f},   {"crouched, keys", true, false, true, 2.75f},
        {"in a web", false, true, false, 2},               {"crouched in a web", true, true, false, 0.4f},
    };
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        load();
        if (c.crouched) crouchDown();
        fps->InWeb = c.inWeb;
        if (c.keyboard) {
            world->input.setMoveAxis({0, 1});
            frames(2);
        } else {
            holdStickForward();
        }
        vec3 from = position();
        seconds(1);
        EXPECT_NEAR(horizontalDistance(from, position()), c.speed, 0.01f);
        EXPECT_NEAR(position().x, from.x, 1e-4f) << "straight ahead";
        TearDown();
    }
}

TEST_F(ControllerTest, ReleasingTheStickStopsThePlayer) {
    load();
    holdStickForward();
    frames(30);
    frameWith([&](Input& in) { in.touchEnd(1, stickCentre() + vec2(0, 400)); });
    EXPECT_EQ(stick->InputDirection, vec3(0));
    vec3 stopped = position();
    frames(30);
    EXPECT_LT(horizontalDistance(stopped, position()), 1e-4f);
}

struct PitchCase {
    const char* name;
    bool desktop;  // the desktop's look input instead of a finger
    float dragY;   // pixels, in swipes of at most 600
    float pitch;   // degrees
};

TEST_F(ControllerTest, PitchFollowsTheDragAndStopsAtExactlyNinetyDegrees) {
    // Two degrees per pixel-second: 30 pixels in a 1/60 s frame is one degree.
    const PitchCase cases[] = {
        {"small drag up", false, 30, -1},          {"small drag down", false, -30, 1},
        {"far up", false, 3000, -90},              {"far down", false, -3000, 90},
        {"far up, desktop", true, 5000, -90},      {"far down, desktop", true, -5000, 90},
    };
    load();
    for (const PitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        fps->ResetRotation();
        if (c.desktop) frameWith([&](Input& in) { in.addLook({0, c.dragY}); });
        else if (std::abs(c.dragY) <= 600) swipe(lookCentre(), {0, c.dragY});
        else swipes({0, c.dragY / 5}, 5);
        EXPECT_FLOAT_EQ(fps->rotationX, c.pitch);
        quat expected = glm::angleAxis(glm::radians(c.pitch), math::right);
        EXPECT_NEAR(glm::dot(fps->playerCamera->localRotation(), expected), 1.0f, 1e-6f);
    }
    // Beyond the limit a further drag the same way changes nothing.
    swipe(lookCentre(), {0, -300});
    EXPECT_FLOAT_EQ(fps->rotationX, 90);
}

TEST_F(ControllerTest, SidewaysDragTurnsTheBodyNotTheCamera) {
    load();
    swipe(lookCentre(), {60, 0});  // two degrees
    EXPECT_NEAR(yaw(), 2, 1e-3f);
    EXPECT_FLOAT_EQ(fps->rotationX, 0);
    frameWith([](Input& in) { in.addLook({-60, 0}); });
    EXPECT_NEAR(math::deltaAngle(0, yaw()), 0, 1e-3f);
}

TEST_F(ControllerTest, OnlyAFingerThatWentDownInTheLookAreaTurnsTheView) {
    load();
    vec2 inside = lookCentre();
    vec2 left(stickCentre().x + 200, inside.y);  // left half, away from the stick
    ASSERT_LT(left.x, world->input.screenSize().x / 2);

    // Begins outside and crosses into the area: never turns.
    frameWith([&](Input& in) { in.touchBegin(3, left); });
    frameWith([&](Input& in) { in.touchMove(3, inside); });
    frameWith([&](Input& in) { in.touchMove(3, inside + vec2(0, 60)); });
    EXPECT_FLOAT_EQ(fps->rotationX, 0);
    EXPECT_EQ(fps->activeTouchId, -1);
    frameWith([&](Input& in) { in.touchEnd(3, inside); });

    // Begins inside: turns; out of the area it stops; back in it resumes.
    frameWith([&](Input& in) { in.touchBegin(4, inside); });
    EXPECT_EQ(fps->activeTouchId, 4);
    frameWith([&](Input& in) { in.touchMove(4, inside + vec2(0, 30)); });
    EXPECT_FLOAT_EQ(fps->rotationX, -1);
    frameWith([&](Input& in) { in.touchMove(4, left); });
    frameWith([&](Input& in) { in.touchMove(4, left + vec2(0, 30)); });
    EXPECT_FLOAT_EQ(fps->rotationX, -1);
    frameWith([&](Input& in) { in.touchMove(4, inside + vec2(0, 30)); });
    EXPECT_FLOAT_EQ(fps->rotationX, -1);
    frameWith([&](Input& in) { in.touchMove(4, inside + vec2(0, 60)); });
    EXPECT_FLOAT_EQ(fps->rotationX, -2);
    frameWith([&](Input& in) { in.touchEnd(4, inside); });
    frames(1);
    EXPECT_EQ(fps->activeTouchId, -1);
}

TEST_F(ControllerTest, AStickFingerAndALookFingerWorkTogether) {
    load();
    holdStickForward();
    vec3 from = position();
    swipes({540, 0}, 5);  // 90 degrees to the right
    from = position();
    seconds(1);
    EXPECT_NEAR(math::deltaAngle(0, yaw()), 90, 1e-3f);
    EXPECT_NEAR(position().x - from.x, 6, 0.01f) << "walks where it looks";
}

struct GateCase {
    const char* name;
    bool isAllowedToMove, AbleToMove, CamK;
    bool walks, looks;
};

TEST_F(ControllerTest, EachGateStopsWhatItStandsFor) {
    const GateCase cases[] = {
        {"all open", true, true, true, true, true},
        {"not able to move (trap, freeze): looks only", true, false, true, false, true},
        {"not allowed to move: neither", false, true, true, false, false},
        {"no touch look: walks only", true, true, false, true, false},
    };
    load();
    holdStickForward();
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        fps->isAllowedToMove = c.isAllowedToMove;
        fps->AbleToMove = c.AbleToMove;
        fps->CamK = c.CamK;
        fps->ResetRotation();
        // The stick is held again each time: a closed walking gate resets it.
        frameWith([&](Input& in) { in.touchEnd(1, stickCentre()); });
        holdStickForward();
        vec3 from = position();
        swipe(lookCentre(), {0, 30});
        frameWith([](Input& in) { in.addLook({0, 30}); });
        frames(20);
        EXPECT_EQ(horizontalDistance(from, position()) > 1, c.walks);
        EXPECT_FLOAT_EQ(fps->rotationX, c.looks ? -2.0f : 0.0f);
        if (!c.walks) {
            EXPECT_EQ(stick->InputDirection, vec3(0)) << "the stick is reset";
        }
    }
}

TEST_F(ControllerTest, WhilePausedNothingMovesOrTurns) {
    load();
    holdStickForward();
    Paused::IsPaused = true;
    vec3 from = position();
    swipe(lookCentre(), {0, 30});
    frames(20);
    EXPECT_LT(horizontalDistance(from, position()), 1e-4f);
    EXPECT_FLOAT_EQ(fps->rotationX, 0);
}

TEST_F(ControllerTest, ResetRotationLevelsTheViewAndReserRotationEasesIt) {
    load();
    swipes({0, -600}, 2);  // 40 degrees down
    ASSERT_FLOAT_EQ(fps->rotationX, 40);
    fps->ReserRotation();
    frames(1);
    // One frame eases 2/60 of the way back.
    EXPECT_NEAR(fps->playerCamera->localEulerAngles().x, 40 * (1 - 2.0f / 60), 1e-3f);
    seconds(4);
    EXPECT_NEAR(math::deltaAngle(0, fps->playerCamera->localEulerAngles().x), 0, 0.1f);
    EXPECT_FLOAT_EQ(fps->rotationX, 40) << "the pitch the look keeps is not eased";
    fps->ResetRotation();
    EXPECT_EQ(fps->rotationX, 0);
    EXPECT_EQ(fps->playerCamera->localRotation(), quat(1, 0, 0, 0));
}

TEST_F(ControllerTest, WithoutADayCycleWalkingKeepsTheCameraClipAndStandingFadesToIdle) {
    load();
    Animation* bob = fps->CameraAnim.get();
    frames(30);
    EXPECT_TRUE(bob->isPlaying("idle"));
    holdStickForward();
    bob->play("HeadBobAnimation");
    frames(30);
    EXPECT_TRUE(bob->isPlaying("HeadBobAnimation")) << "day 0: no day's clip, none replaced";
    EXPECT_FLOAT_EQ(bob->state("HeadBobAnimation")->speed, 1) << "0.45 + 0.55 at full deflection";
    frameWith([&](Input& in) { in.touchEnd(1, stickCentre()); });
    seconds(0.5);
    EXPECT_TRUE(bob->isPlaying("idle"));
    EXPECT_FALSE(bob->isPlaying("HeadBobAnimation"));
}

TEST_F(ControllerTest, WalkingIntoALooseBoxPushesIt) {
    load(R"({"name": "Box", "position": [0, 0.3, 1.5], "components": [
              {"type": "BoxCollider", "size": [0.6, 0.6, 0.6]}, {"type": "Rigidbody", "mass": 2}]})");
    SceneObject* box = world->scene()->find("Box");
    frames(30);  // the box settles
    float z = box->position().z;
    holdStickForward();
    seconds(1);
    EXPECT_GT(box->position().z - z, 1) << "pushed ahead";
}

}  // namespace
}  // namespace orv::test
