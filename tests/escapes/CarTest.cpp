// The car in the shipped garage: started only when every part is in, driven
// backwards and forwards in turn by the keys, breaking the south wall on its
// third hit and getting away, and knocking out Orvella when it hits her.
#include "enemies/EnemyController.h"
#include "escapes/CarManager.h"
#include "escapes/Escapes.h"
#include "interaction/HandlePuzzles.h"
#include "interaction/PickRay.h"
#include "player/CarHide.h"
#include "player/ShippedGame.h"

namespace orv::test {
namespace {

struct TheCar : ShippedGame {
    CarManager* car() { return world->scene()->findComponent<CarManager>(true); }
    SceneObject* carBody() { return world->scene()->findPath("House/HouseGround/Garage/RustyCar"); }
    SceneObject* keyInHand() { return world->scene()->findComponent<PickRay>(true)->H_CK.get(); }
    void getIn() {
        SceneObject* stand = world->scene()->findIncludingInactive("CarHide")->findChild("StandPoint");
        standAt(stand->position(), 90);
        seconds(2.1);
        tapKey("R");
        ASSERT_TRUE(car()->CarHide_->InCar);
    }
    // One drive by its key, run until the car stands again.
    void drive(const char* key) {
        tapKey(key);
        ASSERT_TRUE(car()->CarMoving) << key << " did not drive";
        runUntil([&] { return !car()->CarMoving; }, 8);
        frames(2);
    }
};

TEST_F(TheCar, ItWillNotStartBeforeEveryPartIsIn) {
    getIn();
    keyInHand()->setActive(true);  // the car key in the hand
    frames(2);
    EXPECT_TRUE(car()->StartB->activeSelf()) << "with the key, the start button";
    for (int i = 0; i < 2; ++i) {
        tapKey("F");
        EXPECT_FALSE(car()->CarOn);
        PickRay* ray = car()->RayP.get();
        EXPECT_TRUE(ray->T_NeedShit->object().activeSelf());
        EXPECT_EQ(ray->T_NeedShit->text, "I cannot start the car yet");
        seconds(3);
    }
}

// With every part in, the key starts the engine: the key shows in the ignition.
TEST_F(TheCar, EveryPartInAndTheKeyStartsIt) {
    HandlePuzzles* puzzles = world->scene()->findComponent<HandlePuzzles>(true);
    ASSERT_TRUE(puzzles);
    puzzles->PlacedEnginePart = puzzles->PlacedCarBattery = puzzles->usedSparkPlug = true;
    puzzles->openedPort = puzzles->TankFuelled = true;
    puzzles->SkruvEngine = 5;
    getIn();
    keyInHand()->setActive(true);
    frames(2);
    tapKey("F");
    EXPECT_FALSE(car()->CarOn) << "one engine screw is still out";
    puzzles->SkruvEngine = 6;
    seconds(1);
    tapKey("F");
    EXPECT_TRUE(car()->CarOn);
    EXPECT_TRUE(car()->KeyInserted->activeSelf());
    EXPECT_FALSE(keyInHand()->activeSelf()) << "the key is in the ignition now";
    frames(2);
    EXPECT_TRUE(car()->ReverseB->activeSelf()) << "and the car can be driven";
}

// Reverse, forward, three times: two hits crack the wall, the third breaks
// it and the car gets away; no button while a drive runs.
TEST_F(TheCar, ThreeRunsAtTheWallAndItIsOut) {
    getIn();
    CarManager* c = car();
    c->CarOn = true;  // as after the key, with every part in
    frames(2);
    EXPECT_TRUE(c->ReverseB->activeSelf());
    EXPECT_FALSE(c->ForwardB->activeSelf());
    tapKey("W");
    EXPECT_FALSE(c->CarMoving) << "it starts with a reverse";

    Texture* intact = c->WallR->material->mainTexture.get();
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        tapKey("S");
        ASSERT_TRUE(c->CarMoving);
        frames(2);
        EXPECT_FALSE(c->ReverseB->activeSelf() || c->ForwardB->activeSelf()) << "no button while it drives";
        runUntil([&] { return !c->CarMoving; }, 8);
        frames(2);
        EXPECT_TRUE(c->ForwardB->activeSelf());
        const size_t noisesBefore = world->scene()->findAllWithTag("noiseobject").size();
        tapKey("W");
        ASSERT_TRUE(c->CarMoving);
        if (run < 3) {
            runUntil([&] { return !c->CarMoving; }, 8);
            EXPECT_FLOAT_EQ(c->WallHealth, 3.0f - float(run));
            EXPECT_NE(c->WallR->material->mainTexture.get(), intact) << "the wall cracks";
            EXPECT_TRUE(c->WallR->object().activeSelf());
            EXPECT_GE(world->scene()->findAllWithTag("noiseobject").size(), std::max<size_t>(noisesBefore, 1))
                << "the hit is heard";
            frames(2);
        }
    }
    ASSERT_TRUE(runUntil([&] { return c->WallHealth == 0; }, 5)) << "the third run never broke through";
    EXPECT_FALSE(c->WallR->object().activeSelf()) << "the wall is down";
    EXPECT_TRUE(c->BrokenWallPieces->activeSelf());
    EXPECT_TRUE(c->CarMoving) << "and the car drives on";
    seconds(4);
    EXPECT_LT(carBody()->position().z, -5) << "out onto the drive";
    ASSERT_TRUE(runUntil([&] { return world->pendingScene() == "Menu" || world->scene()->name() == "Menu"; }, 20))
        << "the car's escape never ended";
}

// Orvella in the moving car's way is knocked out; the standing car does nothing.
TEST_F(TheCar, TheMovingCarKnocksOrvellaOut) {
    getIn();
    CarManager* c = car();
    c->CarOn = true;
    EnemyController* ec = world->scene()->findComponent<EnemyController>(true);
    SceneObject* orvella = world->scene()->findIncludingInactive("OrvellaParent");
    orvella->setPosition(carBody()->position() + vec3(0, 0, 2.6f));  // just behind the car
    orvella->setActive(true);
    seconds(1);
    EXPECT_FALSE(ec->OrvellaKilled) << "the standing car hurts nobody";
    tapKey("S");
    ASSERT_TRUE(runUntil([&] { return ec->OrvellaKilled; }, 3)) << "the reversing car went through her";
}

}  // namespace
}  // namespace orv::test
