// What moves while a button is held (the fuel tank, the well's winch), the
// sets that complete (paintings, cogwheels, shotgun parts, screw plates), the
// robot's recharge, the attic fan and the remote control, in the shipped house.
#include "engine/anim/Animation.h"
#include "engine/ui/RectTransform.h"
#include "game/Days.h"
#include "interaction/HoldUI_Gascan.h"
#include "interaction/HoldUI_Winch.h"
#include "puzzles/PuzzlesFixture.h"

namespace orv::test {
namespace {

// Adds touch input to the fixture. A finger put down stays down through any number of run() calls
// until fingerUp(), which is how these tests hold a button.
class PuzzleMotionsTest : public PuzzlesTest {
protected:
    vec2 centreOf(const Ref<SceneObject>& control) { return control->get<RectTransform>()->screenRect().center(); }
    // The touch is handed over between beginFrame() and the step, so that very step sees it. The
    // control must be on screen, as its rectangle gives the point to touch.
    void fingerDown(const Ref<SceneObject>& control) {
        world->input.beginFrame();
        world->input.touchBegin(3, centreOf(control));
        holdAimAndStep();
    }
    void fingerUp(const Ref<SceneObject>& control) {
        world->input.beginFrame();
        // The same finger number as in fingerDown(), so that this ends the touch begun there.
        world->input.touchEnd(3, centreOf(control));
        holdAimAndStep();
    }
    // Steps the world directly, as press() does, after putting the view back on its target. The
    // hold buttons appear for what the view is on, so the aim has to last through the touch.
    void holdAimAndStep() {
        holdAim();
        world->step(dt);
    }
};

TEST_F(PuzzleMotionsTest, TheTankFillsOnlyWhileItsButtonIsHeld) {
    load();
    SceneObject* tank = find("FuelTankCollider");
    lookAt(*tank);
    EXPECT_TRUE(hp().OpenedTank) << "looking at the tank opens its lock";
    press();
    EXPECT_EQ(message(), "I need a gasoline can");
    EXPECT_FALSE(held(ray().FuelTankButton));

    take("gascan");
    lookAt(*tank);
    // With the can in hand the tank is worked by its own hold button, and the ordinary interact
    // ring stays hidden.
    EXPECT_FALSE(interactShown());
    ASSERT_TRUE(held(ray().FuelTankButton));
    fingerDown(ray().FuelTankButton);
    run(4);
    const float afterFour = hp().FuelMeter;
    // Four seconds for 0.4 means a tenth of the tank per second. The tolerance of 0.02 is worth
    // about 0.2 seconds of filling.
    EXPECT_NEAR(afterFour, 0.4f, 0.02f);
    fingerUp(ray().FuelTankButton);
    run(2);
    EXPECT_NEAR(hp().FuelMeter, afterFour, 0.01f) << "letting go stops the filling at once";
    EXPECT_FALSE(hp().TankFuelled);

    fingerDown(ray().FuelTankButton);
    // The missing 0.6 takes about six seconds, so seven leave one to spare. The meter's exact 1
    // below shows that the surplus does not overfill it.
    run(7);
    EXPECT_TRUE(hp().TankFuelled);
    EXPECT_FALSE(hp().OpenedTank) << "the full tank's lock closes";
    EXPECT_FLOAT_EQ(hp().FuelMeterUI->fillAmount, 1);
    fingerUp(ray().FuelTankButton);
}

TEST_F(PuzzleMotionsTest, TheWinchWindsOnlyWhileItsButtonIsHeldAndStopsWithTheBucketUp) {
    load();
    take("brunnsvevpickup");
    run(1.5);
    lookAt(*find("PlaceWinchHandleColl"));
    press();
    ASSERT_TRUE(hp().WinchHandleThere->activeSelf());

    lookAt(*find("WinchHandleRotating"));
    ASSERT_TRUE(held(ray().RotateWinchButton));
    // The heights are compared with this starting value, so the test does not depend on where the
    // well stands.
    const float bottom = hp().ValueHinkCurrentY;
    run(1);
    EXPECT_EQ(hp().ValueHinkCurrentY, bottom) << "the bucket stays down without the button";
    fingerDown(ray().RotateWinchButton);
    run(0.5);
    fingerUp(ray().RotateWinchButton);
    const float half = hp().ValueHinkCurrentY;
    // Half a second lifts the bucket by about 2, or 4 per second. The tolerance of 0.15 allows for
    // roughly two frames more or less.
    EXPECT_NEAR(half - bottom, 2.0f, 0.15f);
    run(1);
    EXPECT_EQ(hp().ValueHinkCurrentY, half);
    EXPECT_FALSE(hp().WinchSound->activeSelf()) << "the winch is silent while it stands";

    fingerDown(ray().RotateWinchButton);
    run(2);
    EXPECT_TRUE(hp().IsUpFully);
    const float top = hp().ValueHinkCurrentY;
    // The finger is still down during this second, so it is the winch that stops itself and not
    // the release.
    run(1);
    EXPECT_EQ(hp().ValueHinkCurrentY, top) << "the winch stops for good once the bucket is up";
    EXPECT_LE(hp().ScaleBarbWire, hp().MaxBarbScale);
    // Ties the number to the scene: the bucket's own local height must match the value the winch
    // counts.
    EXPECT_NEAR(hp().Hink->localPosition().y, top, 1e-4f);
    fingerUp(ray().RotateWinchButton);
}

TEST_F(PuzzleMotionsTest, FourPaintingPiecesEarnTheExtraDayOnce) {
    load();
    SceneObject* frame = find("Tavelram");
    for (const char* piece : {"tb1", "tb2", "tb3", "tb4"}) {
        take(piece);
        run(1.2);
        lookAt(*frame);
        press();
    }
    // The reward is kept by the Days component, not by the puzzle state, so it is looked up in the
    // scene.
    Days& days = *scene().findComponent<Days>(true);
    EXPECT_TRUE(days.ExtraDay);
    EXPECT_TRUE(hp().RewardedT->object().activeSelf());
    lookAt(*frame);
    EXPECT_FALSE(interactShown()) << "the frame is no use target any more";
}

TEST_F(PuzzleMotionsTest, TheSetsCompleteWhenTheirLastPieceGoesIn) {
    load();
    for (const char* wheel : {"kugg1", "kugg2"}) {
        take(wheel);
        run(1.2);
        lookAt(*find("ColliderCogwheelPlacement"));
        press();
    }
    EXPECT_TRUE(hp().PlacedCogwheels);
    EXPECT_TRUE(hp().G3->activeSelf());
    // The collider goes when the set is complete, so nothing more can be placed there.
    EXPECT_FALSE(hp().CollLekhus->activeSelf());
    EXPECT_TRUE(hp().LekhusHolder->isPlaying("openToyLock"));

    for (const char* part : {"shotgunp1", "shotgunp2", "shotgunp3"}) {
        take(part);
        run(1.2);
        lookAt(*find("ColliderShotgunPieces"));
        press();
    }
    EXPECT_TRUE(hp().GotShotgun);
    EXPECT_TRUE(hp().DoneShotgun->activeSelf());
    // The separate parts give way to one finished object, which is then aimed at and taken with E
    // below.
    EXPECT_FALSE(hp().P1->activeSelf());
    lookAt(*hp().DoneShotgun);
    press();
    EXPECT_TRUE(held(ray().H_SG)) << "the assembled shotgun is picked up like any other";
}

TEST_F(PuzzleMotionsTest, ScrewedPlatesLetGoOnceTheirLastScrewIsOut) {
    load();
    take("screwdriver");
    for (const char* screw : {"ScrewOldHouse", "ScrewOldHouse2"}) {
        lookAt(*find(screw));
        press();
    }
    EXPECT_EQ(hp().ScrewsOldHouse, 2);
    EXPECT_TRUE(hp().ScrewedOldHouse);
    // The count and the flag change with the last press, but the plate is still kinematic at this
    // point. Checking both sides of the delay pins down the order.
    EXPECT_TRUE(find("MetalRust")->get<Rigidbody>()->isKinematic) << "the plate holds a second longer";
    run(1.0);
    EXPECT_FALSE(find("MetalRust")->get<Rigidbody>()->isKinematic);
    run(7.0);
    EXPECT_FALSE(find("MetalRust")->activeSelf());

    // The list is built once, before the loop. Each screw loses its tag when it comes out, so
    // searching again by tag would find fewer every time.
    for (SceneObject* screw : scene().findAllWithTag("screwspidercellar")) {
        lookAt(*screw);
        press();
        EXPECT_EQ(screw->tag(), "Untagged");
        run(1.2);
    }
    EXPECT_EQ(hp().ScrewsPLSpiderCellar, 4);
    run(8.5);
    EXPECT_FALSE(hp().ScrewPlattaSpiderCellar->object().activeSelf());
}

TEST_F(PuzzleMotionsTest, TheRobotButtonRechargesOnlyWithTheDataAndFourBulbs) {
    load();
    SceneObject* button = find("ButtonRoboSparking");
    lookAt(*button);
    press();
    EXPECT_TRUE(button->get<Animation>()->isPlaying("PressButton")) << "every press moves the button";
    EXPECT_FALSE(hp().IsRecharging);
    run(1);

    // Written straight into the state to skip the data and baton puzzles. With the data in place,
    // the bulb count is the one condition left to vary.
    hp().PlacedUSB = true;
    hp().RechargedSites = 3;
    lookAt(*button);
    press();
    EXPECT_FALSE(hp().IsRecharging) << "three bulbs are not enough";
    run(1);

    hp().RechargedSites = 4;
    lookAt(*button);
    press();
    EXPECT_TRUE(hp().IsRecharging);
    run(0.5);
    EXPECT_FALSE(interactShown()) << "a running recharge closes the button";
    run(1.0);
    EXPECT_TRUE(hp().Sparking1->activeSelf());
    // Brings the time since the press to about 13 seconds, and the next second to 14, so the
    // recharge has to finish within that last second.
    run(11.5);
    EXPECT_FALSE(hp().RechargedRobot);
    run(1.0);
    EXPECT_TRUE(hp().RechargedRobot);
}

TEST_F(PuzzleMotionsTest, TheBatonChargesTwoBulbsPerVisitToTheCoil) {
    load();
    // Stands in for opening the coil's door with its key, which is not part of this test.
    hp().usedElecKey = true;
    take("baton");
    run(1.2);
    lookAt(*find("ColliderChargeBaton"));
    press();
    EXPECT_FALSE(held(ray().H_BATON)) << "the baton lies on the coil";
    run(5);
    ASSERT_TRUE(held(ray().H_BATON)) << "and comes back charged";
    EXPECT_EQ(ray().ChargePoints, 2);
    // Collected before any bulb is charged, because charging renames a bulb and a later search for
    // RechargingBulb would miss it.
    std::vector<SceneObject*> bulbs;
    for (SceneObject* o : find("Robot")->children())
        if (o->name() == "RechargingBulb") bulbs.push_back(o);
    ASSERT_EQ(bulbs.size(), 4u);
    // Three bulbs are tried with two charge points: the first two use them up, and the third gets
    // the message and leaves RechargedSites at 2.
    for (int i = 0; i < 3; ++i) {
        lookAt(*bulbs[i]);
        press();
    }
    EXPECT_EQ(message(), "I need to recharge the baton");
    EXPECT_EQ(hp().RechargedSites, 2);
    EXPECT_EQ(bulbs[0]->name(), "ChargedBulbYes");
    EXPECT_TRUE(find("Bulb1")->findChild("Zap")->activeSelf());
}

TEST_F(PuzzleMotionsTest, TheFanSlowsToAStopOnceItsCableIsCut) {
    load();
    const float turning = hp().FanRotation;
    run(1);
    EXPECT_GT(hp().FanRotation, turning);
    take("avbitare");
    lookAt(*find("KabelFan"));
    press();
    ASSERT_TRUE(hp().CutAtticWire);
    run(1);
    EXPECT_FALSE(hp().RotateFan);
    // Taken after the fan has come to rest, so an unchanged angle one second later means it stands
    // still and is not just turning slowly.
    const float stopped = hp().FanRotation;
    run(1);
    EXPECT_FLOAT_EQ(hp().FanRotation, stopped);
}

TEST_F(PuzzleMotionsTest, TheRemoteOpensTheSmallDoorFromCloseBy) {
    load();
    take("remotecontrol");
    // The remote is used through its own screen button, which appears with the pick-up, so no aim
    // or E is needed.
    ASSERT_TRUE(held(ray().UseB));
    run(1);
    fingerDown(ray().UseB);
    fingerUp(ray().UseB);
    EXPECT_EQ(message(), "I need to get closer");
    EXPECT_FALSE(hp().usedRemote);

    SceneObject* player = scene().findIncludingInactive("Player");
    // No lookAt() comes before this, so there is no stored aim and the following frames do not
    // pull the view back to an earlier place.
    player->setPosition(find("RemoteRange")->position() + vec3(0, -0.3f, 0));
    // IsCloseRemote follows from frames run at the new place, so it is checked before the button
    // is tapped again.
    run(0.5);
    ASSERT_TRUE(ray().IsCloseRemote);
    fingerDown(ray().UseB);
    fingerUp(ray().UseB);
    EXPECT_TRUE(hp().usedRemote);
    EXPECT_TRUE(scene().findIncludingInactive("SmallDoor")) << "the small door is an ordinary door now";
    EXPECT_FALSE(held(ray().UseB));
}

}  // namespace
}  // namespace orv::test
