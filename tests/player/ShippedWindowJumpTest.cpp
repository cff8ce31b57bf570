// The kitchen window of the shipped house, climbed like a player does: aimed
// at, E pressed, out onto the backyard and back in. The climb is a camera
// path while the player object is off; indoors the player always lands at
// the fixed height and hops down to the floor.
#include "ShippedGame.h"

#include "atmosphere/BGManager.h"
#include "enemies/AI_Orvella.h"
#include "enemies/EnemyController.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/Physics.h"
#include "game/PlayerStatus.h"
#include "player/WindowJumping.h"

namespace orv::test {
namespace {

constexpr float kKitchenFloor = 13.7f, kYard = 13.4f;

struct ShippedWindowJumpTest : ShippedGame {
    WindowJumping* jump = nullptr;
    BGManager* music = nullptr;
    SceneObject* rig = nullptr;         // the head-bob holder with the camera, which rides the path
    SceneObject* doorButton = nullptr;  // the door ray's interact button
    SceneObject* camera = nullptr;

    void SetUp() override {
        ShippedGame::SetUp();
        if (HasFatalFailure()) return;
        Scene& scene = *world->scene();
        jump = scene.findComponent<WindowJumping>(true);
        music = scene.findComponent<BGManager>(true);
        rig = scene.findPath("Player/CamPivot/HeadBob");
        camera = scene.findPath("Player/CamPivot/HeadBob/Camera");
        doorButton = scene.findPath("Player/PlayerControls/DoorButton");
        ASSERT_TRUE(jump && music && rig && camera && doorButton);
    }

    SceneObject* place(const std::string& name) const {
        return world->scene()->findPath("House/HouseMarkers/Places/" + name);
    }
    // Stands on PosInside, on the kitchen floor, facing the window.
    void faceTheWindowFromTheKitchen() {
        standAt(place("PosInside")->position(), 0);
        frames(2);
    }
    // Half a turn by swipes across the look area (18 degrees a swipe).
    void turnAround() {
        for (int i = 0; i < 10; ++i) swipe(lookCentre() - vec2(270, 0), {540, 0});
        frames(2);
    }
    // Presses E and runs until the climb is over; false when none began or ended.
    bool climb() {
        tapKey("E");
        return jump->IsJumping && runUntil([&] { return !jump->IsJumping; }, 5);
    }
    // What the door ray's own ray hits now.
    std::string aimedAt() const {
        SceneObject* ray = world->scene()->findPath("Player/CamPivot/HeadBob/Camera/DoorRay");
        auto hit = Physics::raycast(*world, ray->position(), ray->forward(), 5,
                                    defaultRaycastLayers() & ~layers::mask({"Player"}), QueryTriggers::Ignore);
        return hit ? hit->object->name() : "";
    }
};

TEST_F(ShippedWindowJumpTest, OutOntoTheBackyardAndBackInThroughTheKitchenWindow) {
    faceTheWindowFromTheKitchen();
    ASSERT_EQ(aimedAt(), "Window");
    ASSERT_TRUE(doorButton->activeSelf()) << "the door button offers the window";
    ASSERT_FALSE(jump->WentOutside);

    // Out.
    const double pressed = world->time.time + frameTime;
    tapKey("E");
    ASSERT_TRUE(jump->IsJumping);
    EXPECT_FALSE(player->activeSelf()) << "the player object is off during the climb";
    EXPECT_EQ(rig->parent(), &jump->CamGoOutside->object());
    EXPECT_TRUE(jump->CamGoOutside->object().activeSelf());
    EXPECT_TRUE(jump->Window->isPlaying("WindowOpenClose"));
    EXPECT_FALSE(music->InHouse);
    EXPECT_TRUE(music->InOutside);

    // Halfway the camera is in the window's opening, and a crouch pressed
    // meanwhile does nothing.
    seconds(0.9);
    ASSERT_TRUE(jump->IsJumping);
    const vec3 eye = camera->position();
    EXPECT_NEAR(eye.z, 12.0f, 0.3f);
    EXPECT_TRUE(eye.x > 2.8f && eye.x < 3.8f) << eye.x;
    EXPECT_TRUE(eye.y > 14.6f && eye.y < 15.8f) << eye.y;
    tapKey("C");

    ASSERT_TRUE(runUntil([&] { return !jump->IsJumping; }, 3));
    EXPECT_NEAR(world->time.time - pressed, jump->Timer1, frameTime + 1e-4);
    EXPECT_FLOAT_EQ(jump->Timer1, jump->CamGoOutside->getClipLength("CamInToOut"));
    EXPECT_TRUE(player->activeSelf());
    EXPECT_TRUE(jump->WentOutside);
    const vec3 outside = place("PosOutside")->position();
    EXPECT_LT(horizontalDistance(position(), outside), 1e-3f);
    EXPECT_EQ(rig->parent(), fps->CamPivot.get());
    EXPECT_LT(glm::length(rig->localPosition()), 0.02f) << "back in place, but for the head bob's breath";
    EXPECT_FALSE(jump->CamGoOutside->object().activeSelf());
    frames(30);
    EXPECT_NEAR(position().y, kYard, 0.1f) << "standing in the backyard";
    EXPECT_FALSE(fall->isFalling);
    EXPECT_FALSE(crouch->isCrouching) << "no crouch from the climb";

    // And back in, from the backyard.
    turnAround();
    ASSERT_EQ(aimedAt(), "Window");
    tapKey("E");
    ASSERT_TRUE(jump->IsJumping);
    EXPECT_FALSE(player->activeSelf());
    EXPECT_EQ(rig->parent(), &jump->CamGoInside->object());
    EXPECT_TRUE(music->InHouse);
    EXPECT_FALSE(music->InOutside);
    ASSERT_TRUE(runUntil([&] { return !jump->IsJumping; }, 3));
    EXPECT_FLOAT_EQ(jump->Timer2, jump->CamGoInside->getClipLength("CamOutToIn"));
    EXPECT_FALSE(jump->WentOutside);
    // At the fixed height, not at PosInside's own (on the kitchen floor).
    const vec3 inside = place("PosInside")->position();
    EXPECT_FLOAT_EQ(position().y, WindowJumping::InsideHeight);
    EXPECT_NEAR(inside.y, kKitchenFloor, 1e-4f);
    EXPECT_LT(horizontalDistance(position(), inside), 1e-3f);
    EXPECT_EQ(rig->parent(), fps->CamPivot.get());
    ASSERT_TRUE(runUntil([&] { return !fall->isFalling && position().y < kKitchenFloor + 0.1f; }, 2))
        << "the hop down onto the kitchen floor";
    frames(30);
    EXPECT_NEAR(position().y, kKitchenFloor, 0.1f);
    EXPECT_TRUE(fps->isAllowedToMove);
    EXPECT_FALSE(fall->isLanding) << "too small a drop to land hard";

    // Lands facing into the kitchen, and walks on.
    const vec3 landed = position();
    holdStickForward();
    seconds(1);
    releaseStick();
    EXPECT_GT(horizontalDistance(position(), landed), 1.5f);
}

TEST_F(ShippedWindowJumpTest, TheLandingPointsLieOnTheNavigationMeshEitherSideOfTheWindow) {
    auto* nav = world->service<NavigationWorld>();
    ASSERT_TRUE(nav && nav->hasNavMesh());
    const vec3 window = world->scene()->findPath("House/HouseGround/GroundOpenings/Window")->position();
    struct Case {
        const char* name;
        float floor;
        bool outside;         // north of the house's back wall
        const char* joinedTo;  // a waypoint of the same side
    } cases[] = {{"PosInside", kKitchenFloor, false, "Nav3"}, {"PosOutside", kYard, true, "Nav18"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const vec3 p = place(c.name)->position();
        auto hit = nav->samplePosition(p, 0.3f);
        ASSERT_TRUE(hit);
        EXPECT_LT(hit->distance, 0.15f);
        EXPECT_NEAR(p.y, c.floor, 1e-4f);
        EXPECT_EQ(p.z > window.z, c.outside);
        EXPECT_NEAR(p.x, window.x, 0.01f) << "straight in front of the window";
        const vec3 waypoint = world->scene()->findPath(std::string("House/HouseMarkers/Waypoints/") + c.joinedTo)->position();
        EXPECT_TRUE(nav->isReachable(hit->position, waypoint));
    }
}

TEST_F(ShippedWindowJumpTest, TheWindowIsRefusedWhileCrouchingOrCrouched) {
    faceTheWindowFromTheKitchen();
    tapKey("C");
    ASSERT_TRUE(crouch->Anim->isPlaying("PlayerHukarSig"));
    frames(2);
    EXPECT_FALSE(doorButton->activeSelf()) << "offered while going down";
    tapKey("E");
    EXPECT_FALSE(jump->IsJumping);

    ASSERT_TRUE(runUntil([&] { return crouch->Starter && crouch->IsCrouched; }, 3));
    frames(2);
    ASSERT_EQ(aimedAt(), "Window") << "crouched, the ray still finds the window";
    EXPECT_FALSE(doorButton->activeSelf()) << "offered while crouched";
    tapKey("E");
    frames(2);
    EXPECT_FALSE(jump->IsJumping);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_FALSE(music->InOutside);

    // Standing again, the window is offered.
    tapKey("C");
    ASSERT_TRUE(runUntil([&] { return crouch->Starter && !crouch->IsCrouched; }, 3));
    frames(2);
    EXPECT_TRUE(doorButton->activeSelf());
    EXPECT_TRUE(climb());
    EXPECT_TRUE(jump->WentOutside);
}

// A finger left on the stick when the climb began does not walk the player
// on after the landing.
TEST_F(ShippedWindowJumpTest, TheStickIsLetGoAtTheLanding) {
    faceTheWindowFromTheKitchen();
    holdStickForward();
    frames(2);
    ASSERT_GT(stick->InputDirection.y, 0.5f);
    ASSERT_TRUE(climb());
    EXPECT_EQ(stick->InputDirection, vec3(0));
    frames(10);
    const vec3 landed = position();
    seconds(1);
    EXPECT_LT(horizontalDistance(position(), landed), 1e-3f);
    EXPECT_EQ(stick->InputDirection, vec3(0));
}

// Orvella does not catch a player who is climbing through the window, even
// touching them; once they stand in the backyard she does.
TEST_F(ShippedWindowJumpTest, NoCatchDuringTheClimb) {
    auto* controller = world->scene()->findPath("Enemies/EnemyController")->get<EnemyController>();
    auto* status = world->scene()->findComponent<PlayerStatus>(true);
    ASSERT_TRUE(controller && status);
    controller->SpawnOrvella();
    AI_Orvella* orvella = controller->Orvella->get<AI_Orvella>();
    ASSERT_TRUE(orvella);
    faceTheWindowFromTheKitchen();
    tapKey("E");
    ASSERT_TRUE(jump->IsJumping);
    orvella->PlayerTouchedRay = true;
    orvella->SensorPlayer();
    EXPECT_FALSE(orvella->CaughtPlayer);
    EXPECT_FALSE(status->IsJumpscared);

    ASSERT_TRUE(runUntil([&] { return !jump->IsJumping; }, 3));
    orvella->PlayerTouchedRay = true;
    orvella->SensorPlayer();
    EXPECT_TRUE(orvella->CaughtPlayer);
    EXPECT_TRUE(status->IsJumpscared);
}

}  // namespace
}  // namespace orv::test
