// Grandpa in the shipped house: he comes in each morning with his cane or
// his shotgun, patrols, sees the player and chases them, shouts Orvella over,
// aims and fires his shotgun (his shot kills and the day is lost), naps on
// his sofa, is knocked out and comes back through the enemy controller, and
// catches the player, which on the last day is the game over.
#include "GrandpaWorld.h"
#include "enemies/P_hitGrandpa.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Graphic.h"
#include "game/Gameovers.h"
#include "engine/render/Camera.h"
#include "escapes/Escapes.h"
#include "interaction/HandlePuzzles.h"

namespace orv::test {
namespace {

using GrandpaPatrol = GrandpaTest;
using GrandpaShotgun = GrandpaTest;
using GrandpaNap = GrandpaTest;
using GrandpaKnockOut = GrandpaTest;
using GrandpaCatch = GrandpaTest;

TEST_F(GrandpaPatrol, HeComesInEachMorningWithHisWeaponAndPatrols) {
    for (int key : {0, 1, 2}) {
        SCOPED_TRACE("Grandpa " + std::to_string(key));
        start(key);
        if (key == 0) {
            EXPECT_FALSE(grandpa()->activeSelf());
            EXPECT_FALSE(ec()->GrandpaStuff->activeSelf()) << "nothing of his is in the house";
            continue;
        }
        ASSERT_TRUE(grandpa()->activeSelf());
        frame();  // he starts in the frame after his spawn
        EXPECT_EQ(shown(ai()->Cane), key == 1);
        EXPECT_EQ(shown(ai()->Shotgun), key == 2);
        EXPECT_EQ(ai()->NoiseObjectTag, "noiseobiect") << "he hears his own noises";
        EXPECT_TRUE(dynamic_cast<Eyes_Grandpa*>(eyes()));
        EXPECT_TRUE(ai()->IsWalking);
        EXPECT_EQ(ai()->Ally.get(), orvellaAI());
        EXPECT_EQ(orvellaAI()->Ally.get(), ai()) << "the allies know each other";

        player()->setPosition(vec3(-9.5f, 13.4f, 33.0f));  // out in the yard, out of his way
        const vec3 from = grandpa()->position();
        runFor(6);
        EXPECT_GT(glm::distance(from, grandpa()->position()), 2.0f) << "he walks his rounds";
        EXPECT_FALSE(ai()->IsChasing);
    }
}

// The attic key opens the way up: his rounds take the attic in from then on.
TEST_F(GrandpaPatrol, AfterTheAtticKeyHisRoundsReachTheAttic) {
    start(1);
    const size_t before = ai()->Waypoints.size();
    scene().findComponent<HandlePuzzles>(true)->UseSpecialKey();
    ASSERT_EQ(ai()->Waypoints.size(), before + 1);
    EXPECT_EQ(ai()->Waypoints.back()->name(), "NavVind2");
}

// His first sighting of a chase: he shouts, which leaves a noise at his feet
// that Orvella runs to.
TEST_F(GrandpaPatrol, HeSeesThePlayerChasesAndCallsOrvellaOver) {
    start(1, 1, 1);
    orvella()->setPosition(vec3(2.8f, 16.6f, 2.6f));  // upstairs, far from the hall
    faceOffInTheHall();
    ai()->Agent->setEnabled(true);
    frame();
    frame();
    EXPECT_TRUE(eyes()->Seeing);
    EXPECT_TRUE(eyes()->IsChasing);
    EXPECT_TRUE(ai()->IsChasing);
    EXPECT_FLOAT_EQ(ai()->Agent->speed, ai()->Run_Speed);
    EXPECT_TRUE(orvellaAI()->IsFollowingSound) << "his shout calls her";
    ASSERT_TRUE(orvellaAI()->NoiseObj);
    EXPECT_LT(glm::distance(orvellaAI()->NoiseObj->position(), kHallNorth), 1.5f);

    // He runs at the player and catches them within reach.
    ASSERT_GT(runUntil([&] { return ai()->CaughtPlayer; }, 6), 0);
    EXPECT_TRUE(status()->LookAtGrandpa);
}

// With the shotgun he aims TimerMaxShoot seconds of sight (by difficulty),
// stands while the shot runs, and the shot kills: the day is lost.
TEST_F(GrandpaShotgun, HisShotKillsThePlayerAndTheDayIsLost) {
    struct Case {
        int diff;
        float aim;
    } cases[] = {{0, 2.0f}, {1, 1.8f}, {4, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("Diff " + std::to_string(c.diff));
        start(2, c.diff);
        faceOffInTheHall();
        ai()->DistanceJumpscare = -1;  // on Impossible he would catch from 3.5 m
        const double t0 = world->time.time;
        ASSERT_GT(runUntil([&] { return ai()->IsShooting; }, 5), 0);
        EXPECT_NEAR(world->time.time - t0, c.aim, 0.1);
        EXPECT_FLOAT_EQ(ai()->Agent->speed, 0) << "he stands while he shoots";
        EXPECT_TRUE(eyes()->Seeing);

        ASSERT_GT(runUntil([&] { return status()->Killed; }, 2), 0) << "the shot never reached the player";
        EXPECT_FALSE(status()->LookAtGrandpa) << "a shot, not a catch";
        ASSERT_GT(runUntil([&] { return days()->CurrentDay == 2; }, 20), 0) << "the day was not lost";
        EXPECT_EQ(scene().findAllNamed("GrandpaShotBlood(Clone)").size() +
                      scene().findAllNamed("GrandpaShotSmoke(Clone)").size(),
                  0u)
            << "the shot's effects are gone by the next morning";
    }
}

// A player under furniture, falling or landing is not aimed at; the aim waits
// where it was.
TEST_F(GrandpaShotgun, TheAimWaitsWhileThePlayerIsOutOfReach) {
    start(2, 1);
    faceOffInTheHall();
    runFor(1);
    const float aimed = ai()->TimerShoot;
    EXPECT_NEAR(aimed, 1, 0.05);
    status()->HidingUnderThings = true;
    runFor(2);
    EXPECT_FLOAT_EQ(ai()->TimerShoot, aimed);
    EXPECT_FALSE(ai()->IsShooting);
    status()->HidingUnderThings = false;
    const double t0 = world->time.time;
    ASSERT_GT(runUntil([&] { return ai()->IsShooting; }, 2), 0);
    EXPECT_NEAR(world->time.time - t0, 1.8 - aimed, 0.05) << "the aim goes on from where it stopped";
}

// With the cane he never shoots, until he takes up a double barrel shotgun
// lying in his way.
TEST_F(GrandpaShotgun, WithTheCaneHeShootsOnlyOnceHeTakesUpAShotgun) {
    start(1, 1);
    faceOffInTheHall();
    ai()->DistanceJumpscare = -1;
    runFor(3);
    EXPECT_FALSE(ai()->IsShooting);
    EXPECT_FLOAT_EQ(ai()->TimerShoot, 0);

    // A double barrel shotgun dropped at his feet.
    SceneObject* gun = scene().create("shotgun2");
    gun->setTag("Shotgun2");
    gun->setLayer(*layers::index("Item"));
    gun->add<BoxCollider>()->size = vec3(0.08f, 0.15f, 1.14f);
    gun->setPosition(kHallNorth + vec3(0, 0.1f, 0.5f));
    const Ref<SceneObject> lying = gun;
    ASSERT_GT(runUntil([&] { return shown(ai()->Shotgun); }, 1), 0) << "he never took it";
    runFor(0.1);
    EXPECT_FALSE(lying) << "the lying one is gone";
    ASSERT_GT(runUntil([&] { return ai()->IsShooting; }, 3), 0);
}

TEST_F(GrandpaNap, AtNav7HeSleepsOnHisSofaAndGetsUpSeeing) {
    for (int key : {1, 2}) {
        SCOPED_TRACE("Grandpa " + std::to_string(key));
        start(key);
        player()->setPosition(vec3(2.8f, 16.6f, 2.6f));  // upstairs, out of his sight
        int nav7 = -1;
        for (size_t i = 0; i < ai()->Waypoints.size(); ++i)
            if (ai()->Waypoints[i]->name() == "Nav7") nav7 = int(i);
        ASSERT_GE(nav7, 0) << "his rounds pass his sofa";
        const vec3 bedside = ai()->Waypoints[size_t(nav7)]->position();
        bringIn(bedside + vec3(-3, 0, 0), 90);
        ai()->CurrentWaypoint = ai()->WaypointNumb = nav7;
        ai()->CurrentTarget = bedside;
        ai()->IsWalking = true;
        ai()->IsIdle = false;
        ASSERT_GT(runUntil([&] { return !grandpa()->activeSelf(); }, 10), 0) << "he never went to bed";
        SceneObject* bed = ec()->GrandpaBed.get();
        EXPECT_TRUE(bed->activeSelf());
        EXPECT_EQ(ec()->ShotgunGrandpaBed->activeInHierarchy(), key == 2) << "his shotgun leans on the sofa";
        EXPECT_EQ(ec()->CanePBed->activeInHierarchy(), key == 1) << "his cane too";
        ai()->IsBlind = true;  // the pepper spray got him on his way

        runFor(ec()->MaxBedSleep - 0.5f);
        EXPECT_TRUE(bed->activeSelf()) << "he sleeps MaxBedSleep seconds";
        EXPECT_FALSE(grandpa()->activeSelf());
        runFor(1);
        EXPECT_FALSE(bed->activeSelf());
        ASSERT_TRUE(grandpa()->activeSelf());
        EXPECT_FALSE(ai()->IsBlind) << "he wakes up seeing";
        EXPECT_TRUE(ai()->IsWalking);
        EXPECT_NE(ai()->CurrentWaypoint, nav7);
    }
}

// The controller's knock-outs: the doll takes his place with his weapon,
// the message says for how long, and he comes back when the time is up.
TEST_F(GrandpaKnockOut, DartFreezeAndShotsKnockHimOutUntilHeComesBack) {
    struct Case {
        const char* what;
        std::function<void()> hit;
        double after;
        const char* doll;
        const char* message;
        float recovery;
    } cases[] = {
        {"dart", [this] { ai()->ShootDart(); }, 1.7, "GranpaRagdoll(Clone)",
         "Grandpa is now gone for 1 minute", 60},
        {"freeze", [this] { ai()->FrozenEnemy(); }, 2.5, "GrandpaFreezeDoll(Clone)",
         "Grandpa is now gone for 1 minute", 60},
        {"shot", [this] { ec()->GrandpaDeathS(); }, 0, "GranpaRagdoll(Clone)",
         "Grandpa is now gone for 1 minute and 30 seconds", 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(1, 1);
        player()->setPosition(vec3(2.8f, 16.6f, 2.6f));
        c.hit();
        if (c.after > 0) {
            runFor(c.after - 0.1);
            EXPECT_TRUE(ai()->IsDying) << "stunned first";
            EXPECT_FALSE(ec()->GrandpaKilled);
            runFor(0.2);
        }
        frame();  // the doll starts
        EXPECT_TRUE(ec()->GrandpaKilled);
        EXPECT_FALSE(grandpa()->activeSelf());
        EXPECT_FALSE(ec()->OrvellaKilled) << "Orvella is not touched";
        SceneObject* doll = scene().find(c.doll);
        ASSERT_TRUE(doll);
        bool caneShown = false;
        for (SceneObject* o : scene().findAllNamed("Cane")) caneShown |= o->isChildOf(*doll);
        EXPECT_TRUE(caneShown) << "his cane lies with him";
        EXPECT_EQ(ec()->GrandpaGoneText->text, c.message);
        EXPECT_TRUE(ec()->GrandpaGoneText->object().activeSelf());
        EXPECT_FLOAT_EQ(ec()->MaxTimerRecoverGrandpa, c.recovery);
        if (std::string(c.what) != "dart") continue;
        runFor(c.recovery - 1);
        EXPECT_FALSE(grandpa()->activeSelf());
        runFor(1.5);
        EXPECT_TRUE(grandpa()->activeSelf()) << "he is back when his time is up";
        EXPECT_FALSE(ec()->GrandpaKilled);
        EXPECT_FALSE(ai()->IsDying);
        EXPECT_TRUE(ai()->IsWalking);
    }
}

TEST_F(GrandpaKnockOut, AShotAtHimAsleepLeavesHisRagdollOnTheSofa) {
    start(2, 0);
    ec()->GrandpaySleep();
    frame();
    ec()->GrandpaDeathSBed();
    frame();
    EXPECT_FALSE(ec()->GrandpaBed->activeSelf());
    EXPECT_TRUE(ec()->GrandpaKilled);
    SceneObject* ragdoll = scene().find("GranpaRagdoll(Clone)");
    ASSERT_TRUE(ragdoll);
    EXPECT_LT(glm::distance(ragdoll->position(), ec()->RagdollPSGrandpaBed->position()), 0.5f);
    EXPECT_EQ(ec()->GrandpaGoneText->text, "Grandpa is now gone for 2 minutes and 30 seconds");
}

// The pepper spray on his face: he stands 2.5 s, then patrols blind for 30 s,
// his face swollen and red; meanwhile his shotgun can be hit or taken.
TEST_F(GrandpaKnockOut, PepperBlindsHimAndShowsOnHisFace) {
    start(2, 1);
    player()->setPosition(vec3(2.8f, 16.6f, 2.6f));
    auto* hit = scene().findPath("GranpaParent/PepperGrandpaEye")->get<P_hitGrandpa>();
    ASSERT_TRUE(hit);
    MeshRenderer* face = ai()->Skin.get();
    const vec4 orvellasFace = orvella()->getInChildren<MeshRenderer>(true)->material->color;
    hit->HitAttempt();
    frame();
    EXPECT_TRUE(ai()->PepperedEnemy);
    EXPECT_TRUE(ai()->IsBlind);
    EXPECT_EQ(face->mesh, ai()->MeshBlind);
    EXPECT_EQ(face->material->color, ai()->BlindColor);
    EXPECT_EQ(face->material->shader, "Unlit");
    EXPECT_EQ(orvella()->getInChildren<MeshRenderer>(true)->material->color, orvellasFace) << "only his face";
    auto* gunBox = ai()->Shotgun->get<BoxCollider>();
    EXPECT_TRUE(gunBox->enabled());
    EXPECT_TRUE(scene().findPath("GranpaParent/SensorSprayKill")->activeSelf());

    runFor(2.6);
    EXPECT_FALSE(ai()->PepperedEnemy);
    EXPECT_TRUE(ai()->IsBlind);
    EXPECT_TRUE(ai()->IsWalking) << "he patrols blind";
    EXPECT_FALSE(gunBox->enabled());
    runFor(30);
    EXPECT_FALSE(ai()->IsBlind);
    EXPECT_EQ(face->mesh, ai()->MeshGood);
    EXPECT_EQ(face->material->color, ai()->OldColor);
}

// His catch on the last day is the game over; the game over puts him away.
TEST_F(GrandpaCatch, HisCatchOnTheLastDayIsTheGameOver) {
    start(1, 1, 1);
    days()->CurrentDay = 5;
    orvella()->setPosition(vec3(2.8f, 16.6f, 2.6f));
    player()->setPosition(kHallSouth);
    bringIn(kHallSouth + vec3(0, 0, 1.2f), 180);
    ASSERT_GT(runUntil([&] { return ai()->CaughtPlayer; }, 2), 0);
    EXPECT_TRUE(status()->LookAtGrandpa);
    EXPECT_TRUE(status()->IsJumpscared);
    EXPECT_TRUE(orvellaAI()->CaughtPlayer) << "his catch stops Orvella";
    auto* over = scene().findComponent<Gameovers>(true);
    ASSERT_GT(runUntil([&] { return over->AbleBlack; }, 20), 0) << "no game over";
    EXPECT_EQ(over->Granpa.get(), grandpa());
    EXPECT_FALSE(grandpa()->activeSelf());
}

// The car's closing scene: he comes running out of the garage after the car,
// in view of the road camera.
TEST_F(GrandpaCatch, HeRunsAfterTheCarInItsClosingScene) {
    for (int key : {0, 1}) {
        SCOPED_TRACE("Grandpa " + std::to_string(key));
        start(key);
        SceneObject* runner = scene().findPath("GrandpaCarWalk/GrandpaCarCutsceneRun");
        ASSERT_TRUE(runner);
        scene().findComponent<Escapes>(true)->EscapeCar();
        runFor(0.5);
        EXPECT_EQ(runner->activeInHierarchy(), key == 1);
        if (key == 0) continue;
        const vec3 from = runner->position();
        runFor(2);
        EXPECT_LT(runner->position().z, from.z - 3) << "he runs down the drive after the car";
        EXPECT_NEAR(runner->position().y, 13.4f, 0.1f) << "on the garage's floor";
        vec3 seen = scene().findPath("EscapeRoutes/GarageCamFar")->get<Camera>()->worldToViewportPoint(runner->position() + vec3(0, 1, 0));
        EXPECT_TRUE(seen.x > 0 && seen.x < 1 && seen.y > 0 && seen.y < 1 && seen.z > 0) << "in the closing camera's view";
    }
}

}  // namespace
}  // namespace orv::test
