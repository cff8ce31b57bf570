// The touch controller in the shipped game: walking with a finger on the
// stick, looking with a finger on the look area, and the two gates, on the
// lawn of the backyard with the whole game running around the player.
#include "ShippedGame.h"

namespace orv::test {
namespace {

// Open lawn south of the water tower, 12 m clear to the north.
const vec3 lawn(25, 13.4f, 1.2f);

struct ShippedControllerTest : ShippedGame {
    void crouchDown() {
        tapKey("C");
        seconds(crouch->Anim->getClipLength("PlayerHukarSig") + 0.1);
        ASSERT_TRUE(fps->IsCrouched);
    }
};

struct SpeedCase {
    const char* name;
    bool crouched;
    float speed;  // metres per second at full deflection
};

TEST_F(ShippedControllerTest, FullDeflectionWalksSixStandingAndTwoPointSevenFiveCrouched) {
    const SpeedCase cases[] = {{"standing", false, 6}, {"crouched", true, 2.75f}};
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        standAt(lawn, 0);
        if (c.crouched) crouchDown();
        holdStickForward();
        frames(5);
        vec3 from = position();
        seconds(1);
        EXPECT_NEAR(horizontalDistance(from, position()), c.speed, 0.02f);
        EXPECT_GT(position().z, from.z) << "north, where the player faces";
        EXPECT_NEAR(position().y, from.y, 0.01f) << "on the level lawn";
        releaseStick();
        if (c.crouched) tapKey("C");
        seconds(1);
    }
}

struct PitchCase {
    const char* name;
    float dragY;  // pixels, in five swipes
    float pitch;  // degrees
};

TEST_F(ShippedControllerTest, ThePitchStopsAtExactlyNinetyDegreesEachWay) {
    const PitchCase cases[] = {{"dragged far up: looks straight up", 3000, -90},
                                {"dragged far down: looks straight down", -3000, 90}};
    standAt(lawn, 0);
    for (const PitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        fps->ResetRotation();
        for (int i = 0; i < 5; ++i) swipe(lookCentre() - vec2(0, c.dragY / 10), {0, c.dragY / 5});
        EXPECT_EQ(fps->rotationX, c.pitch);
        quat expected = glm::angleAxis(glm::radians(c.pitch), math::right);
        EXPECT_NEAR(std::abs(glm::dot(fps->playerCamera->localRotation(), expected)), 1.0f, 1e-6f);
        swipe(lookCentre(), {0, c.dragY / 10});  // further the same way
        EXPECT_EQ(fps->rotationX, c.pitch);
    }
}

TEST_F(ShippedControllerTest, ADragThatBeginsOutsideTheLookAreaNeverTurnsTheView) {
    standAt(lawn, 0);
    const vec2 inside = lookCentre();
    const vec2 outside(world->input.screenSize().x * 0.3f, inside.y);  // the left half, above the stick
    const float yaw = player->eulerAngles().y;
    frameWith([&](Input& in) { in.touchBegin(3, outside); });
    for (int i = 1; i <= 10; ++i) frameWith([&](Input& in) { in.touchMove(3, mix(outside, inside, i / 10.0f)); });
    for (int i = 1; i <= 10; ++i) frameWith([&](Input& in) { in.touchMove(3, inside + vec2(40 * i, 30 * i)); });
    EXPECT_EQ(fps->rotationX, 0);
    EXPECT_EQ(player->eulerAngles().y, yaw);
    EXPECT_EQ(fps->activeTouchId, -1);
    frameWith([&](Input& in) { in.touchEnd(3, inside); });
    // The same drag begun inside does turn it.
    swipe(inside, {0, 30});
    EXPECT_EQ(fps->rotationX, -1);
}

struct GateCase {
    const char* name;
    bool isAllowedToMove, AbleToMove;
    bool walks, looks;
};

TEST_F(ShippedControllerTest, WithoutAbleToMoveTheViewStillTurnsWithoutIsAllowedToMoveNothingDoes) {
    const GateCase cases[] = {
        {"both open", true, true, true, true},
        {"not able to move (a trap, a freeze)", true, false, false, true},
        {"not allowed to move", false, true, false, false},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        standAt(lawn, 0);
        fps->isAllowedToMove = c.isAllowedToMove;
        fps->AbleToMove = c.AbleToMove;
        holdStickForward();
        vec3 from = position();
        const float yaw = player->eulerAngles().y;
        swipe(lookCentre(), {60, 30});  // two degrees right, one up
        seconds(0.5);
        EXPECT_EQ(horizontalDistance(from, position()) > 1, c.walks);
        EXPECT_EQ(fps->rotationX, c.looks ? -1 : 0);
        EXPECT_NEAR(math::deltaAngle(yaw, player->eulerAngles().y), c.looks ? 2 : 0, 1e-3f);
        releaseStick();
        fps->isAllowedToMove = fps->AbleToMove = true;
    }
}

}  // namespace
}  // namespace orv::test
