// Orvella against the player in the shipped house: her eyes start a chase,
// lose the player after the time the difficulty gives, and she catches a
// player within reach, which costs a day.
#include "OrvellaWorld.h"
#include "atmosphere/BGManager.h"
#include "engine/physics/Physics.h"
#include "player/ScreenEffects.h"

namespace orv::test {
namespace {

using OrvellaChase = OrvellaTest;

// She stands at the north end of the hall looking south, the player six
// metres in front of her, in view, in range and in clear line.
TEST_F(OrvellaChase, SheSeesAStandingPlayerAndChases) {
    start(1);
    placePlayer(kHallSouth);
    bringIn(kHallNorth, 180, true);
    frame();
    frame();
    AI_Orvella* a = ai();
    EXPECT_TRUE(eyes()->Seeing);
    EXPECT_TRUE(eyes()->IsChasing);
    EXPECT_TRUE(a->IsChasing);
    EXPECT_FALSE(a->IsWalking || a->IsIdle || a->IsSearching || a->IsFollowingSound);
    EXPECT_NEAR(eyes()->SquareMagnitude, 36, 4);
    EXPECT_FLOAT_EQ(eyes()->ViewRange, 900) << "Normal sees up to 30 m";
    EXPECT_FLOAT_EQ(a->Agent->speed, a->Run_Speed);
    EXPECT_TRUE(scene().findComponent<BGManager>()->OrvellaHunting);
    EXPECT_TRUE(scene().findComponent<ScreenEffects>()->NormalSee);

    // No noise survives a chase: one made now is gone within the step.
    scene().create("Noise")->setTag("noiseobject");
    frame();
    EXPECT_EQ(scene().findWithTag("noiseobject"), nullptr);
    EXPECT_FALSE(a->IsFollowingSound);
}

// A player behind her is not seen, however close and clear the line; once
// seen, she keeps the player while the line stays clear, view or not, and
// loses them the moment a wall comes between.
TEST_F(OrvellaChase, ThePlayerBehindHerIsNotSeenUntilOnceSeen) {
    start(1);
    placePlayer(kHallSouth);
    bringIn(kHallNorth, 0, false);  // facing north, away from the player
    runFor(0.5);
    EXPECT_FALSE(eyes()->Seeing);
    EXPECT_FALSE(ai()->IsChasing);

    orvella()->setEulerAngles({0, 180, 0});
    frame();
    ASSERT_TRUE(eyes()->Seeing);
    ai()->Agent->setEnabled(false);  // keep her where she is
    orvella()->setEulerAngles({0, 0, 0});
    frame();
    EXPECT_TRUE(eyes()->Seeing) << "a clear line keeps the player seen out of view";

    placePlayer(vec3(5.0f, kGround, 3.0f));  // in the living room, behind the hall's wall
    frame();
    EXPECT_FALSE(eyes()->Seeing) << "a wall between them ends the sight at once";
}

// The proximity volume: a player right behind her in clear line starts a
// chase from the player ray, but without the music or the head turn until
// her eyes have seen the player; a regular hiding spot keeps the ray quiet.
TEST_F(OrvellaChase, ThePlayerRayNoticesAPlayerCloseBehindHer) {
    for (bool hiding : {false, true}) {
        SCOPED_TRACE(hiding ? "hiding" : "standing");
        start(1);
        status()->HidingFromHouseEnemy = hiding;
        placePlayer(kHallNorth + vec3(0, 0, -2));
        bringIn(kHallNorth, 0, false);  // facing north, the player 2 m south of her
        AI_Orvella* a = ai();
        a->Agent->setEnabled(false);  // she stays facing away
        runFor(0.2);
        EXPECT_TRUE(a->PlayerClose);
        EXPECT_TRUE(a->PlayerTouchedRay);
        EXPECT_FALSE(eyes()->Seeing);
        EXPECT_EQ(a->IsChasing, !hiding);
        EXPECT_FALSE(scene().findComponent<BGManager>()->OrvellaHunting);
    }
}

// How long she keeps chasing a player she no longer sees, by difficulty.
TEST_F(OrvellaChase, SheLosesThePlayerAfterTheDifficultysTime) {
    struct Case {
        int diff;
        float giveUp;
        float runSpeed, doorDistance;  // hers, by the same difficulty
    } cases[] = {{0, 6, 2.5f, 4}, {1, 8, 3.8f, 4}, {3, 12, 8.5f, 4.2f}, {4, 16, 12, 4}, {9, 4, 5, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diff);
        start(c.diff);
        placePlayer(kHallSouth);
        bringIn(kHallNorth, 180, true);
        frame();
        ASSERT_TRUE(eyes()->Seeing);
        player()->setActive(false);  // out of sight at once
        const double lost = world->time.time;
        AI_Orvella* a = ai();
        double gaveUp = runUntil([&] { return !a->IsChasing; }, 30);
        ASSERT_GT(gaveUp, 0) << "she never gave up";
        EXPECT_NEAR(gaveUp - lost, c.giveUp, 0.05);
        EXPECT_FLOAT_EQ(eyes()->MaxVisionConvinced, c.giveUp);
        EXPECT_FLOAT_EQ(a->Run_Speed, c.runSpeed);
        EXPECT_FLOAT_EQ(a->DoorDistance, c.doorDistance);
        EXPECT_FALSE(eyes()->IsChasing);
        EXPECT_TRUE(a->IsSearching) << "she searches where she stands";
        EXPECT_FALSE(a->CaughtPlayer);
        EXPECT_FALSE(scene().findComponent<BGManager>()->OrvellaHunting);
    }
}

// A player who hid out of her sight ends the chase as soon as she stands
// still; while she is angry, nothing ends it.
TEST_F(OrvellaChase, HidingUnseenEndsTheChaseWhenSheStandsAndAngerNeverDoes) {
    enum Kind { Unseen, Angry };
    for (Kind kind : {Unseen, Angry}) {
        SCOPED_TRACE(kind == Unseen ? "unseen" : "angry");
        start(1);
        placePlayer(kHallSouth);
        bringIn(kHallNorth, 180, true);
        frame();
        ASSERT_TRUE(eyes()->Seeing);
        AI_Orvella* a = ai();
        player()->setActive(false);
        const double hid = world->time.time;
        if (kind == Unseen) a->UnSeenPlayer = true;
        else a->IsAngry = true;
        double ended = runUntil([&] { return !a->IsChasing; }, 20);
        if (kind == Angry) {
            EXPECT_LT(ended, 0) << "an angry chase ended";
            continue;
        }
        ASSERT_GT(ended, 0);
        EXPECT_LT(ended - hid, eyes()->MaxVisionConvinced) << "she should give up once she stands";
        EXPECT_LT(glm::length(a->Agent->velocity()), 1e-4f);
        EXPECT_TRUE(a->IsSearching);
    }
}

// Out of her range a player in clear line and in view is not seen; closer, at once.
TEST_F(OrvellaChase, APlayerBeyondHerRangeIsNotSeen) {
    start(9);  // no difficulty: the class range, 10 m
    bringIn(vec3(9.25f, kGround, 11.6f), 180, false);
    ai()->Agent->setEnabled(false);
    placePlayer(vec3(9.25f, kGround, 0.9f));
    runFor(0.5);
    auto line = Physics::linecast(*world, eyes()->object().position(), eyes()->Player->position(),
                                  defaultRaycastLayers() & ~layers::mask({"OrvellaParent"}), QueryTriggers::Ignore);
    ASSERT_TRUE(line && line->object->compareTag("Player")) << "the line to the player must be clear";
    EXPECT_GT(eyes()->SquareMagnitude, eyes()->ViewRange);
    EXPECT_FALSE(eyes()->Seeing);
    EXPECT_FALSE(ai()->IsChasing);
    placePlayer(vec3(9.25f, kGround, 3.0f));
    frame();
    EXPECT_TRUE(eyes()->Seeing);
    EXPECT_TRUE(ai()->IsChasing);
}

// She catches as soon as the player is within DistanceJumpscare (3.5 on
// Impossible); the catch stops the player, the blow kills and the day is lost.
TEST_F(OrvellaChase, SheCatchesWithinReachAndTheDayIsLost) {
    struct Case {
        int diff;
        float reach;
    } cases[] = {{1, 1.5f}, {4, 3.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diff);
        start(c.diff);
        const float day = days()->CurrentDay;
        placePlayer(kHallSouth);
        bringIn(kHallNorth, 180, true);
        AI_Orvella* a = ai();
        float atCatch = -1;
        double caught = runUntil([&] {
            if (a->CaughtPlayer && atCatch < 0) atCatch = distanceToPlayer();
            return a->CaughtPlayer;
        }, 15);
        ASSERT_GT(caught, 0) << "she never caught the player";
        EXPECT_FLOAT_EQ(a->DistanceJumpscare, c.reach);
        EXPECT_LE(atCatch, c.reach);
        EXPECT_GT(atCatch, c.reach - 0.4f) << "she catches on reaching the distance, not on contact";
        EXPECT_TRUE(status()->IsJumpscared);
        EXPECT_TRUE(status()->LookAtOrvella);
        EXPECT_FALSE(a->Agent->isActiveAndEnabled());
        EXPECT_FALSE(scene().findComponent<BGManager>()->OrvellaHunting);

        // The blow falls 0.65 s after the catch.
        double killed = runUntil([&] { return status()->Killed; }, 2);
        ASSERT_GT(killed, 0);
        EXPECT_NEAR(killed - caught, 0.65, 0.05);
        ASSERT_GT(runUntil([&] { return days()->CurrentDay > day; }, 15), 0) << "the catch did not cost a day";
    }
}

// A player hidden under furniture is never caught by distance: she runs to
// the spot the hiding place reported instead.
TEST_F(OrvellaChase, APlayerUnderFurnitureIsNotCaughtByDistance) {
    start(1);
    placePlayer(kHallSouth);
    bringIn(kHallNorth, 180, true);
    frame();
    ASSERT_TRUE(ai()->IsChasing);
    status()->HidingUnderThings = true;
    const vec3 reported = kHallSouth + vec3(0, 0, 0.5f);
    ai()->PlayerPos = reported;
    runFor(6);
    EXPECT_FALSE(ai()->CaughtPlayer);
    EXPECT_LT(glm::distance(ai()->Agent->destination(), reported), 0.5f);
    EXPECT_LT(distanceToPlayer(), ai()->DistanceJumpscare);
}

// In bed she must have seen the player hide, then stand beside the bed for
// MaxBedCaughtTimer before she reaches under it; unseen, she never does.
TEST_F(OrvellaChase, TheBedCatchNeedsHerToHaveSeenThePlayerHide) {
    for (bool spotted : {true, false}) {
        SCOPED_TRACE(spotted ? "spotted" : "unseen");
        start(1);
        SceneObject* bed = scene().findPath("House/HouseMarkers/Places/BedHidePos1");
        ASSERT_TRUE(bed);
        placePlayer(bed->position());
        player()->setActive(false);  // lying hidden in the bed
        status()->InBed1 = true;
        bringIn(vec3(3.2f, 16.6f, 8.5f), 0, false);  // in the same bedroom
        AI_Orvella* a = ai();
        eyes()->PlayerSpotted = spotted;
        a->ChaseAction();
        double standing = -1;
        double caught = runUntil([&] {
            if (standing < 0 && a->TimerBedCaught > 0) standing = world->time.time;
            return a->CaughtPlayer;
        }, 20);
        if (!spotted) {
            EXPECT_LT(caught, 0) << "she caught a player she never saw hide";
            EXPECT_EQ(a->TimerBedCaught, 0);
            continue;
        }
        ASSERT_GT(caught, 0) << "she never reached under the bed";
        EXPECT_NEAR(caught - standing, a->MaxBedCaughtTimer, 0.05);
        EXPECT_LE(distanceToPlayer(), 2.5f);
        EXPECT_FALSE(a->IsChasing);
        EXPECT_FALSE(eyes()->isActiveAndEnabled());
        EXPECT_TRUE(status()->LookAtOrvella);
        EXPECT_TRUE(a->Anim->isPlaying(a->UnderBed->name));
        const float day = days()->CurrentDay;
        ASSERT_GT(runUntil([&] { return days()->CurrentDay > day; }, 15), 0) << "the bed catch did not cost a day";
    }
}

// StopAI stops her for good: she neither moves nor chases, whatever she
// sees, until ResetAIDecision lets her go on.
TEST_F(OrvellaChase, StopAIHoldsHerUntilResetAIDecision) {
    start(1);
    placePlayer(kHallSouth);
    bringIn(kHallNorth, 180, true);
    frame();
    ASSERT_TRUE(ai()->IsChasing);
    AI_Orvella* a = ai();
    a->StopAI();
    const vec3 stoppedAt = orvella()->position();
    runFor(3);
    EXPECT_TRUE(a->CaughtPlayer);
    EXPECT_FALSE(a->IsChasing);
    EXPECT_FALSE(status()->IsJumpscared) << "a stopped enemy catches nobody";
    EXPECT_LT(glm::distance(orvella()->position(), stoppedAt), 0.01f);

    player()->setActive(false);
    a->ResetAIDecision();
    a->ChooseWaypoint();
    runFor(3);
    EXPECT_FALSE(a->CaughtPlayer);
    EXPECT_TRUE(eyes()->isActiveAndEnabled());
    EXPECT_GT(glm::distance(orvella()->position(), stoppedAt), 1.0f) << "she patrols again";
}

}  // namespace
}  // namespace orv::test
