// Crouching in the shipped house: under the lower steps of the water
// tower's stair there is room for a crouched player only, and there the
// player cannot stand up, neither with the C key nor with the stand button.
#include "ShippedGame.h"

#include "engine/ui/Selectable.h"
#include "engine/ui/UIService.h"

namespace orv::test {
namespace {

// On the lawn west of the stair, facing east under its tenth step (1.67 m
// of headroom there; the stair's west edge is at x = 32.4).
const vec3 besideTheStair(30.8f, 13.4f, 5.2f);
constexpr float stairWestEdge = 32.4f;

struct ShippedCrouchTest : ShippedGame {
    SceneObject* standButton() const {
        return world->scene()->findPath("Player/PlayerControls/CrouchControls/StandButton");
    }
    double clip(const char* name) const { return crouch->Anim->getClipLength(name); }
    void walk(double s, bool back = false) {
        frameWith([&](Input& in) { in.touchBegin(1, stickCentre()); });
        frameWith([&](Input& in) { in.touchMove(1, stickCentre() + vec2(0, back ? -400 : 400)); });
        seconds(s);
        frameWith([&](Input& in) { in.touchEnd(1, stickCentre()); });
        frames(2);
    }
};

TEST_F(ShippedCrouchTest, UnderTheTowerStairACrouchedPlayerCannotStandUp) {
    standAt(besideTheStair, 90);
    walk(1);
    const float lawnHeight = position().y;
    EXPECT_LT(position().x, stairWestEdge - 0.3f) << "standing, the steps stop the player";
    EXPECT_FALSE(crouch->IsBelow);

    tapKey("C");
    seconds(clip("PlayerHukarSig"));
    ASSERT_TRUE(fps->IsCrouched);
    walk(0.5);  // 2.75 m/s crouched: in under the steps
    ASSERT_GT(position().x, stairWestEdge + 0.3f) << "crouched, the player fits under them";
    EXPECT_NEAR(position().y, lawnHeight, 0.01f) << "on the lawn, not on a step";
    EXPECT_TRUE(crouch->IsBelow);

    tapKey("C");
    EXPECT_TRUE(fps->IsCrouched) << "the key cannot stand the player up";
    EXPECT_TRUE(standButton()->activeSelf()) << "the stand button shows...";
    EXPECT_FALSE(standButton()->get<Button>()->interactable) << "...but cannot be pressed";
    world->service<UIService>()->pressControl("StandButton");
    frames(2);
    EXPECT_TRUE(fps->IsCrouched && crouch->IsCrouched) << "nor can the button";

    walk(1, true);  // back out onto the open lawn
    ASSERT_LT(position().x, stairWestEdge - 0.5f);
    EXPECT_FALSE(crouch->IsBelow);
    EXPECT_TRUE(standButton()->get<Button>()->interactable);
    tapKey("C");
    EXPECT_FALSE(fps->IsCrouched) << "out in the open the player stands";
}

}  // namespace
}  // namespace orv::test
