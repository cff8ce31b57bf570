// The movement stick: its direction from the finger, the knob, the desktop
// axis, and the reset.
#include "PlayerFixture.h"

namespace orv::test {
namespace {

struct JoystickTest : PlayerFixture {
    RectTransform* knob() const { return stick->joystick->object().get<RectTransform>(); }
};

struct FingerCase {
    const char* name;
    vec2 offset;     // from the stick's centre, in parts of its size
    vec3 direction;  // what the stick gives
};

TEST_F(JoystickTest, APressGivesTheDirectionAtOnceAndNeverLongerThanOne) {
    const float d = std::sqrt(0.5f);
    const FingerCase cases[] = {
        {"centre", {0, 0}, {0, 0, 0}},
        {"a quarter to the right", {0.25f, 0}, {0.5f, 0, 0}},
        {"a quarter back", {0, -0.25f}, {0, -0.5f, 0}},
        {"the top edge", {0, 0.5f}, {0, 1, 0}},
        {"far up and right", {3, 3}, {d, d, 0}},
        {"far left", {-4, 0}, {-1, 0, 0}},
    };
    load();
    for (const FingerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A press at the centre, then a drag to the point: the direction is
        // there on the frame of the drag.
        vec2 at = stickCentre() + c.offset * stickSize();
        frameWith([&](Input& in) { in.touchBegin(1, stickCentre()); });
        frameWith([&](Input& in) { in.touchMove(1, at); });
        EXPECT_NEAR(stick->InputDirection.x, c.direction.x, 1e-5f);
        EXPECT_NEAR(stick->InputDirection.y, c.direction.y, 1e-5f);
        EXPECT_EQ(stick->InputDirection.z, 0);
        EXPECT_LE(glm::length(stick->InputDirection), 1.0f);
        frameWith([&](Input& in) { in.touchEnd(1, at); });
        EXPECT_EQ(stick->InputDirection, vec3(0));
    }
}

TEST_F(JoystickTest, ATapWithoutADragSetsTheDirection) {
    load();
    frameWith([&](Input& in) { in.touchBegin(1, stickCentre() + vec2(0, stickSize().y / 4)); });
    EXPECT_NEAR(stick->InputDirection.y, 0.5f, 1e-5f);
    frames(10);
    EXPECT_NEAR(stick->InputDirection.y, 0.5f, 1e-5f) << "a resting finger keeps it";
}

TEST_F(JoystickTest, TheKnobMovesOnlyWhileTheFingerMoves) {
    load();
    frameWith([&](Input& in) { in.touchBegin(1, stickCentre()); });
    frameWith([&](Input& in) { in.touchMove(1, stickCentre() + vec2(500, 0)); });
    // The target is 1.6 thirds of the base out; one drag goes 20/60 of the way.
    float target = stickSize().x * 1.6f / 3;
    EXPECT_NEAR(knob()->anchoredPosition.x, target / 3, 1e-3f);
    frames(20);
    EXPECT_NEAR(knob()->anchoredPosition.x, target / 3, 1e-3f) << "a resting finger leaves the knob";
    frameWith([&](Input& in) { in.touchMove(1, stickCentre() + vec2(501, 0)); });
    EXPECT_NEAR(knob()->anchoredPosition.x, target * (1 - 4.0f / 9), 1e-3f);
    stick->ResetJoystick();
    EXPECT_EQ(knob()->anchoredPosition, vec2(0));
    EXPECT_EQ(stick->GetInputVector(), vec2(0));
}

TEST_F(JoystickTest, WithNoFingerOnItTheStickFollowsTheDesktopAxis) {
    load();
    world->input.setMoveAxis({0.6f, 0.8f});
    frames(1);
    EXPECT_EQ(stick->GetInputVector(), vec2(0.6f, 0.8f));
    world->input.setMoveAxis({3, 4});  // two keys and a stick at once: still at most 1
    frames(1);
    EXPECT_NEAR(glm::length(stick->InputDirection), 1, 1e-6f);
    world->input.setMoveAxis({0, 0});
    frames(1);
    EXPECT_EQ(stick->InputDirection, vec3(0));

    // A finger on the stick wins over the axis while it is down.
    world->input.setMoveAxis({1, 0});
    frameWith([&](Input& in) { in.touchBegin(1, stickCentre() + vec2(0, stickSize().y / 4)); });
    frames(5);
    EXPECT_NEAR(stick->InputDirection.x, 0, 1e-6f);
    EXPECT_NEAR(stick->InputDirection.y, 0.5f, 1e-5f);
    frameWith([&](Input& in) { in.touchEnd(1, stickCentre()); });
    frames(1);
    EXPECT_EQ(stick->GetInputVector(), vec2(1, 0)) << "the axis again once the finger lifts";
}

TEST_F(JoystickTest, AfterAResetTheControllerReadsNothingAndThePlayerStops) {
    load();
    frameWith([&](Input& in) { in.touchBegin(1, stickCentre() + vec2(0, stickSize().y / 4)); });
    vec3 start = position();
    frames(10);
    ASSERT_GT(horizontalDistance(start, position()), 0.4f) << "walking at half deflection";
    stick->ResetJoystick();
    vec3 from = position();
    frames(10);
    EXPECT_EQ(fps->inputVector, vec2(0));
    EXPECT_LT(horizontalDistance(from, position()), 1e-4f);
}

}  // namespace
}  // namespace orv::test
