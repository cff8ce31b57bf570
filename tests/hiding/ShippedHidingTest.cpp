// The hiding places of the shipped house, played: the beds, the car and the
// coffins entered and left with R and with the hide button, the walk-in
// closet and the low space under the water tower's stair walked into.
#include <algorithm>
#include <cmath>

#include "enemies/AI_Orvella.h"
#include "enemies/Eyes_Orvella.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/PlayerStatus.h"
#include "player/BedHide.h"
#include "player/CarHide.h"
#include "player/ClosetUnhid.h"
#include "player/CoffinHide.h"
#include "player/HidingCamera.h"
#include "player/ShippedGame.h"

namespace orv::test {
namespace {

// Degrees between two rotations.
float angleBetween(quat a, quat b) {
    return glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

struct HidingPlaces : ShippedGame {
    PlayerStatus* status() { return world->scene()->findComponent<PlayerStatus>(true); }
    SceneObject* place(const std::string& name) { return world->scene()->findIncludingInactive(name); }
    EnterablePlace* enterable(const std::string& name) { return place(name)->get<EnterablePlace>(); }
    SceneObject* button(const std::string& name) { return world->scene()->findIncludingInactive(name + "Button"); }
    SceneObject* inside(const std::string& name) { return place(name)->findChild("Inside"); }
    SceneObject* standPoint(const std::string& name) { return place(name)->findChild("StandPoint"); }
    Canvas* controls() { return world->scene()->findPath("Player/PlayerControls")->get<Canvas>(); }
    SceneObject* orvella() { return world->scene()->findIncludingInactive("OrvellaParent"); }
    AI_Orvella* ai() { return orvella()->get<AI_Orvella>(); }
    Eyes_Orvella* eyes() { return ai()->EnemyVision.get(); }

    // Walks up to the place: stands where the player gets out of it.
    void walkUpTo(const std::string& name) {
        SceneObject* at = standPoint(name);
        standAt(at->position(), math::toEuler(at->rotation()).y);
        frames(5);
    }
    void pressButton(const std::string& name) {
        vec2 c = button(name)->get<RectTransform>()->screenRect().center();
        frameWith([&](Input& in) { in.touchBegin(5, c); });
        frameWith([&](Input& in) { in.touchEnd(5, c); });
    }
};

struct PlaceCase {
    const char* name;
    bool PlayerStatus::*flag;
};
const PlaceCase kPlaces[] = {
    {"BedHide1", &PlayerStatus::InBed1},
    {"BedHide2", &PlayerStatus::InBed2},
    {"BedHide3", &PlayerStatus::InBed3},
    {"CarHide", &PlayerStatus::InCar},
    {"CoffinHideBackyard", &PlayerStatus::InCoffinBackyard},
    {"CoffinHideAttic", &PlayerStatus::InCoffinAttic},
};

// Each place: R gets the player in and out; the view moves to the place's
// camera and back; a second press within 0.9 s does nothing; the player
// stands up again where they got in, on the floor.
TEST_F(HidingPlaces, EveryPlaceIsEnteredAndLeftWithR) {
    for (const PlaceCase& c : kPlaces) {
        SCOPED_TRACE(c.name);
        walkUpTo(c.name);
        const vec3 standing = position();
        EXPECT_TRUE(fps->characterController->isGrounded()) << "the place is entered from walkable floor";
        seconds(2.1);  // the button's picture comes back after its pause
        ASSERT_TRUE(button(c.name)->activeSelf()) << "the hide button shows beside the place";
        EXPECT_TRUE(button(c.name)->get<Image>()->enabled());

        tapKey("R");
        EXPECT_FALSE(player->activeSelf()) << "the body is away while hidden";
        EXPECT_TRUE(status()->*c.flag);
        EXPECT_TRUE(inside(c.name)->activeSelf());
        EXPECT_EQ(Camera::main(*world->scene()), inside(c.name)->findChild("Camera")->get<Camera>())
            << "the view is the place's own camera";
        EXPECT_FALSE(controls()->enabled()) << "the on-screen controls go away";
        frames(1);
        EXPECT_TRUE(button(c.name)->activeSelf()) << "the button stays, to get out again";
        EXPECT_FALSE(button(c.name)->get<Image>()->enabled()) << "its picture waits after each press";

        tapKey("R");  // too soon
        EXPECT_TRUE(status()->*c.flag) << "a second press within 0.9 s does nothing";
        seconds(1);
        tapKey("R");
        EXPECT_TRUE(player->activeSelf());
        EXPECT_FALSE(status()->*c.flag);
        EXPECT_FALSE(inside(c.name)->activeSelf());
        EXPECT_TRUE(controls()->enabled());
        EXPECT_EQ(Camera::main(*world->scene()), fps->playerCamera->get<Camera>());
        frames(20);
        EXPECT_LT(horizontalDistance(position(), standing), 0.05f) << "out where they got in";
        EXPECT_NEAR(position().y, standing.y, 0.1f);
        seconds(1);
    }
}

// The on-screen button does the same for a finger, with its own pause.
TEST_F(HidingPlaces, TheHideButtonGetsThePlayerInAndOut) {
    walkUpTo("BedHide2");
    seconds(2.1);
    pressButton("BedHide2");
    ASSERT_TRUE(status()->InBed2);
    EXPECT_EQ(button("BedHide2")->get<Image>()->sprite, enterable("BedHide2")->OutSprite);
    seconds(2.1);
    pressButton("BedHide2");
    EXPECT_FALSE(status()->InBed2);
    EXPECT_TRUE(player->activeSelf());
    EXPECT_EQ(button("BedHide2")->get<Image>()->sprite, enterable("BedHide2")->InSprite);
}

// Away from every place, or while crouching down, there is no button and R does nothing.
TEST_F(HidingPlaces, NoButtonAwayFromAPlaceOrDuringACrouch) {
    standAt(vec3(9.25f, 16.6f, 4), 0);  // the upper hall
    seconds(2.1);
    for (const PlaceCase& c : kPlaces) EXPECT_FALSE(button(c.name)->activeSelf()) << c.name;
    tapKey("R");
    EXPECT_TRUE(player->activeSelf());

    walkUpTo("BedHide1");
    seconds(2.1);
    tapKey("C");  // the crouch animation runs
    ASSERT_FALSE(crouch->Starter);
    EXPECT_FALSE(button("BedHide1")->activeSelf());
    tapKey("R");
    EXPECT_FALSE(status()->InBed1);
}

// Seen getting in, she knows; out of her sight long enough, she loses the player.
TEST_F(HidingPlaces, WhatOrvellaSawAtTheMomentOfHiding) {
    struct Case {
        bool seeing;
        float sinceSeen;
        bool spotted, unseen;
    } cases[] = {{true, 0.2f, true, false}, {false, 3.0f, false, true}, {false, 0.3f, false, false}};
    orvella()->setPosition(vec3(9.25f, 13.7f, 2.5f));
    orvella()->setActive(true);
    eyes()->setEnabled(false);  // what her eyes report is set by hand here
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "seeing " << c.seeing << ", since " << c.sinceSeen);
        walkUpTo("BedHide3");
        seconds(2.1);
        eyes()->PlayerSpotted = false;
        ai()->UnSeenPlayer = false;
        eyes()->Seeing = c.seeing;
        eyes()->TimerStopVision = c.sinceSeen;
        tapKey("R");
        ASSERT_TRUE(status()->InBed3);
        EXPECT_EQ(eyes()->PlayerSpotted, c.spotted);
        EXPECT_EQ(ai()->UnSeenPlayer, c.unseen);
        seconds(1);
        tapKey("R");
        ASSERT_FALSE(status()->InBed3);
    }
}

// Leaving a coffin clears what Orvella saw; its lid shuts over the player and opens after.
TEST_F(HidingPlaces, ACoffinLidShutsOverThePlayerAndLeavingClearsHerSighting) {
    CoffinHide* coffin = place("CoffinHideAttic")->get<CoffinHide>();
    SceneObject* lid = coffin->CoffinDoor.get();
    ASSERT_TRUE(lid);
    const float open = coffin->ValueCoffinCurrent;
    walkUpTo("CoffinHideAttic");
    seconds(2.1);
    tapKey("R");
    ASSERT_TRUE(coffin->InCoffin);
    seconds(2);
    EXPECT_NEAR(coffin->ValueCoffinCurrent, coffin->MaxDown, coffin->SpeedCoffinChange * frameTime * 1.01f);
    EXPECT_GT((lid->rotation() * math::up).y, 0.99f) << "shut, the lid lies flat";
    eyes()->PlayerSpotted = true;
    tapKey("R");
    EXPECT_FALSE(eyes()->PlayerSpotted);
    seconds(2);
    EXPECT_NEAR(coffin->ValueCoffinCurrent, open, coffin->SpeedCoffinChange * frameTime * 1.01f);
    EXPECT_LT((lid->rotation() * math::up).y, 0.2f) << "open, the lid stands up";
}

// Hidden, a drag on the right half of the screen turns the inside camera,
// all the way round; getting in again starts from the rest angles.
TEST_F(HidingPlaces, TheHidingCameraTurnsByTouchWithoutLimit) {
    walkUpTo("BedHide1");
    seconds(2.1);
    tapKey("R");
    SceneObject* cam = inside("BedHide1")->findChild("Camera");
    const quat rest = cam->localRotation();
    for (int i = 0; i < 6; ++i) swipe(lookCentre(), vec2(400, 0));
    const quat turned = cam->localRotation();
    EXPECT_GT(angleBetween(rest, turned), 30.0f) << "a drag turns the view";
    EXPECT_LT(std::abs((turned * math::forward).y), 1e-3f) << "about the vertical only";
    swipe(vec2(100, 300), vec2(400, 0));  // the left half: the stick's side
    EXPECT_LT(angleBetween(turned, cam->localRotation()), 1e-3f);
    seconds(1);
    tapKey("R");
    seconds(2.1);
    tapKey("R");
    EXPECT_LT(angleBetween(rest, cam->localRotation()), 0.5f) << "getting in again starts at rest";
}

// The linen closet off the upper hall: walking in hides the player in it,
// walking out through its door ends that.
TEST_F(HidingPlaces, WalkingIntoAndOutOfTheLinenCloset) {
    standAt(vec3(9.4f, 16.6f, 5.65f), 90);  // in the upper hall, facing the closet's opening
    holdStickForward();
    ASSERT_TRUE(runUntil([&] { return position().x > 11.8f; }, 4))
        << "never got into the closet, stopped at " << testing::PrintToString(position());
    releaseStick();
    EXPECT_TRUE(status()->HidingInClosets);
    frames(10);
    EXPECT_TRUE(status()->HidingFromHouseEnemy);
    EXPECT_TRUE(place("LinenClosetOut")->get<ClosetUnhid>()->Hid);
    ai()->UnSeenPlayer = true;
    ai()->CanOpenClosets = true;

    standAt(position(), 270);
    holdStickForward();
    ASSERT_TRUE(runUntil([&] { return !status()->HidingInClosets; }, 4)) << "never got out";
    ASSERT_TRUE(runUntil([&] { return position().x < 9.8f; }, 4));
    releaseStick();
    EXPECT_FALSE(place("LinenClosetOut")->get<ClosetUnhid>()->Hid);
    EXPECT_FALSE(status()->HidingFromHouseEnemy);
    EXPECT_FALSE(ai()->UnSeenPlayer);
    EXPECT_FALSE(ai()->CanOpenClosets);
}

// Under the water tower's stair there is room for a crouched player only,
// in from the lawn on its west side; the enemies are told where that way in
// is, not where the player lies.
TEST_F(HidingPlaces, UnderTheTowerStairTheEnemiesAreToldItsMouth) {
    standAt(vec3(31.3f, 13.4f, 5.15f), 90);  // on the lawn west of the stair, facing in under it
    tapKey("C");
    seconds(1);
    holdStickForward();
    ASSERT_TRUE(runUntil([&] { return status()->HidingUnderThings; }, 4))
        << "never got under the stair, stopped at " << testing::PrintToString(position());
    releaseStick();
    const vec3 mouth = place("UnderTowerStair")->findChild("Mouth")->position();
    EXPECT_LT(glm::distance(ai()->PlayerPos, mouth), 1e-3f);
    EXPECT_GT(glm::distance(ai()->PlayerPos, position()), 0.4f);

    standAt(vec3(31.3f, 13.4f, 5.15f), 270);
    frames(5);
    EXPECT_FALSE(status()->HidingUnderThings);
}

// A death takes the player out of every place's reach.
TEST_F(HidingPlaces, ADeathClearsThePlaces) {
    walkUpTo("CarHide");
    frames(10);
    CarHide* car = place("CarHide")->get<CarHide>();
    ASSERT_TRUE(car->NearCar);
    status()->NormalDeath();
    EXPECT_FALSE(car->NearCar);
    place("LinenClosetOut")->get<ClosetUnhid>()->Hid = true;
    ASSERT_TRUE(runUntil([&] { return days->CurrentDay == 2; }, 10));
    EXPECT_FALSE(place("LinenClosetOut")->get<ClosetUnhid>()->Hid);
}

}  // namespace
}  // namespace orv::test
