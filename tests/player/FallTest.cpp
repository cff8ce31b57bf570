// Falls and landings: silent, hard (on the ground or already in the air) and
// deadly, the lock of a hard landing, the volumes that change the rules, and
// loose objects that fall when bumped.
#include "PlayerFixture.h"

#include "engine/physics/Rigidbody.h"
#include "player/TriggerFall.h"

namespace orv::test {
namespace {

// A tall volume over the floor around the player: a deadly drop.
constexpr const char* deadlyDrop = R"({"name": "Pit", "position": [0, 25, 0], "components": [
    {"type": "BoxCollider", "size": [4, 50, 4], "isTrigger": true}, {"type": "TriggerFallDeath"}]})";

struct FallTest : PlayerFixture {
    // Drops the player from `height` metres and runs until they stand again;
    // records what the fall did on the way.
    struct Record {
        // Each flag tells whether the state was seen in any frame of the drop, since a landing and
        // its lock are over by the time drop() returns.
        bool landedHard = false, landedHardInTheAir = false, everLocked = false, smallLanding = false;
        float longestFall = 0;  // the fall measure at its highest
        double airTime = 0;
    };
    // Ends once the player is grounded, free to move and done with any landing, after having been
    // in the air.
    Record drop(float height) {
        Record r;
        player->setPosition({0, height, 0});
        // At most 25 s of frames, so a player who never gets up fails the checks instead of
        // hanging the test.
        for (int i = 0; i < 60 * 25; ++i) {
            frames(1);
            bool inTheAir = !fps->characterController->isGrounded();
            if (inTheAir) r.airTime += frameTime;
            // Gathered with |= because the state passes: read after the loop, it would be false
            // again even for a hard landing.
            r.landedHard |= fall->isLanding;
            r.landedHardInTheAir |= fall->isLanding && inTheAir;
            r.everLocked |= !fps->isAllowedToMove;
            r.smallLanding |= fall->LandTiny->isPlaying();
            r.longestFall = std::max(r.longestFall, fall->fallDuration);
            // Air time has to be above zero, or a first frame that still reports the ground from
            // before the lift would end the drop at once.
            if (!inTheAir && fps->isAllowedToMove && !fall->isLanding && r.airTime > 0) break;
        }
        return r;
    }
};

struct DropCase {
    const char* name;
    float height;
    bool deadly;                                // inside a TriggerFallDeath volume
    // The second flag asks for a landing that begins before the ground is reached, which happens
    // on the longest falls outside a deadly volume.
    bool hard, hardInTheAir;
};

TEST_F(FallTest, TheHeightOfADropDecidesTheLanding) {
    // The player's fall measure grows 1.5 per second at 9.81 m/s: hard above
    // 1 (6.5 m), deadly or hard in the air above 3.5 (22.9 m).
    const DropCase cases[] = {
        {"a short drop lands silently", 3, false, false, false},
        {"six metres still silently", 6, false, false, false},
        {"ten metres lands hard", 10, false, true, false},
        {"forty metres lands hard in the air", 40, false, true, true},
        {"forty metres in a deadly drop kills", 40, true, false, false},
        {"a short drop in a deadly drop does not", 3, true, false, false},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.deadly ? deadlyDrop : "");
        Record r = drop(c.height);
        // The fall runs at a steady 9.81 m/s and does not speed up, so time is height over speed:
        // 10 m take 1.02 s. Two frames are allowed for the start and the end.
        EXPECT_NEAR(r.airTime, c.height / 9.81, 2 * frameTime);
        // Six metres give 0.61 s and a measure of 0.92, just under the limit of 1; ten metres give
        // 1.53 and land hard.
        EXPECT_EQ(r.landedHard, c.hard);
        EXPECT_EQ(r.everLocked, c.hard);
        EXPECT_EQ(r.landedHardInTheAir, c.hardInTheAir);
        // The volume sets this flag, not the length of the fall, so it is true for the 3 m drop as
        // well, which does no harm.
        EXPECT_EQ(fall->DeathFall, c.deadly);
        // Every path ends the fall.
        EXPECT_FALSE(fall->isFalling);
        EXPECT_EQ(fall->fallDuration, 0);
        EXPECT_FALSE(fall->isLanding || fall->Damaged);
        // Each case loads a new world. The test framework calls TearDown once more after the test,
        // so the fixture's version has to bear a second call.
        TearDown();
    }
}

TEST_F(FallTest, ADeadlyFallIsMeasuredToTheGroundAndEndsWithoutAHardLanding) {
    load(deadlyDrop);
    Record r = drop(40);
    // 4.08 s of falling at 1.5 a second: far past FallMega, without landing.
    EXPECT_GT(r.longestFall, 6);
    // In the air above 3.5 an ordinary fall would already have started its hard landing and locked
    // the player; the deadly volume holds that back.
    EXPECT_FALSE(r.landedHard || r.everLocked) << "the player status, not the landing, takes over";
    EXPECT_FALSE(r.smallLanding);
    EXPECT_FALSE(fall->isFalling);
    EXPECT_EQ(fall->fallDuration, 0);
}

TEST_F(FallTest, AHardLandingLocksThePlayerForTheClipAndThenTwoTenthsMore) {
    load();
    const double clip = fall->playerAnimation->getClipLength("playerLandBad");
    // The times below are measured against this clip, so a missing or very short one would make
    // them meaningless.
    ASSERT_GT(clip, 0.5);
    player->setPosition({0, 10, 0});
    while (!fall->isLanding) frames(1);
    const double landed = world->time.time;
    EXPECT_TRUE(fall->LandSound->activeSelf());
    EXPECT_TRUE(fall->playerAnimation->isPlaying("playerLandBad"));

    // The stick is pushed throughout the lock, so standing still is the work of the lock and not
    // of missing input.
    world->input.setMoveAxis({0, 1});
    vec3 at = position();
    while (!fps->isAllowedToMove) frames(1);
    // The lock ends with the clip. Time is seen in whole frames, so the end may show up to one
    // frame off.
    EXPECT_NEAR(world->time.time - landed, clip, frameTime + 1e-4);
    EXPECT_LT(horizontalDistance(at, position()), 1e-4f) << "no walking while down";
    EXPECT_FALSE(fall->LandSound->activeSelf());
    EXPECT_TRUE(fall->isLanding) << "still landing for 0.2 s";
    while (fall->isLanding) frames(1);
    // Two stages: movement comes back at the end of the clip, isLanding clears 0.2 s later.
    EXPECT_NEAR(world->time.time - landed, clip + 0.2, frameTime + 1e-4);
    EXPECT_FALSE(fall->Damaged);
    frames(30);
    // Half a second at 6 m/s is 3 m, so 2 m leaves room for getting under way.
    EXPECT_GT(horizontalDistance(at, position()), 2) << "walks again";
}

TEST_F(FallTest, AHardLandingStandsACrouchedPlayerUp) {
    load();
    frameWith([](Input& in) { in.keyPress("C"); });
    // Long enough for the crouch clip to end, so the landing meets a player who is fully down.
    seconds(0.6);
    ASSERT_TRUE(crouch->isCrouching);
    player->setPosition({0, 10, 0});
    while (!fall->isLanding) frames(1);
    frames(1);
    EXPECT_FALSE(crouch->isCrouching || fps->IsCrouched);
}

TEST_F(FallTest, TheSmallLandingNeedsAHardThresholdAboveTheSoundOne) {
    load();
    // The 10 m drop measures about 1.53: too little for a hard landing at 3, but enough for the
    // small landing's sound.
    fall->FallDurationHold = 3;  // a scene value above FallChecker
    Record small = drop(10);
    EXPECT_TRUE(small.smallLanding);
    EXPECT_FALSE(small.landedHard || small.everLocked);
    // With the template's equal thresholds the same drop lands hard, silently.
    fall->FallDurationHold = fall->FallChecker;
    // drop() takes a playing LandTiny for a small landing, so a sound left over from the first
    // drop would spoil the second record.
    fall->LandTiny->stop();
    Record hard = drop(10);
    EXPECT_TRUE(hard.landedHard);
    EXPECT_FALSE(hard.smallLanding);
}

TEST_F(FallTest, WhileFallingTheStickDoesNotMoveThePlayer) {
    load();
    world->input.setMoveAxis({0, 1});
    frames(5);
    // Keeps the distance already walked and changes the height alone. The axis stays pushed, so
    // the player would go on walking if the fall did not prevent it.
    player->setPosition({0, 10, position().z});
    // Two frames let the fall take hold before the starting point is noted.
    frames(2);
    vec3 from = position();
    // 0.8 s cover about 7.8 m, so from just under 10 m the player is still in the air when the
    // checks run.
    seconds(0.8);
    EXPECT_TRUE(fall->isFalling);
    EXPECT_LT(horizontalDistance(from, position()), 1e-4f);
    EXPECT_LT(position().y, from.y - 7);
}

TEST_F(FallTest, TheVolumesSetTheFallRules) {
    load(R"({"name": "Switch", "position": [0, 1, 3], "components": [
               {"type": "BoxCollider", "size": [2, 2, 1], "isTrigger": true}, {"type": "FallChangeSwitch"}]},
            {"name": "Ledge", "position": [0, 1, 6], "components": [
               {"type": "BoxCollider", "size": [2, 2, 1], "isTrigger": true}, {"type": "TriggerFallDeath"}]})");
    // Differs from the value the switch sets, so the check below can tell that the switch did it.
    fall->FallDurationHold = 4;
    world->input.setMoveAxis({0, 1});
    // About 3.6 m at 6 m/s: past the near side of the switch, which spans z 2.5 to 3.5, and well
    // short of the ledge's volume at 5.5.
    seconds(0.6);  // into the switch
    EXPECT_EQ(fall->FallDurationHold, 1);
    EXPECT_FALSE(fall->DeathFall);
    seconds(0.6);  // through the ledge's volume and out
    // The ledge's volume ends at z = 6.5, so beyond 7 the player has left it and the flag is shown
    // to outlast the visit.
    ASSERT_GT(position().z, 7);
    EXPECT_TRUE(fall->DeathFall) << "and it stays set";
}

TEST_F(FallTest, TheSceneEventsLandHardOnTheFloorOnlyAndStopALandingAtOnce) {
    load();
    player->setPosition({0, 5, 0});
    fall->CheckForLanding();  // nothing within reach below: not even the player's own capsule
    EXPECT_FALSE(fall->isLanding);
    // The 5 m fall takes half a second and measures about 0.76, too little to land hard by itself.
    // The landing checked next therefore comes from the call.
    seconds(1.5);
    fall->CheckForLanding();
    EXPECT_TRUE(fall->isLanding && fall->Damaged);
    EXPECT_FALSE(fps->isAllowedToMove);
    EXPECT_TRUE(fall->LandSound->activeSelf());
    // Ends the landing without waiting for the clip or the 0.2 s after it, and switches the sound
    // object off too.
    fall->TestStop();
    EXPECT_FALSE(fall->isLanding || fall->Damaged);
    EXPECT_FALSE(fall->LandSound->activeSelf());
    EXPECT_FALSE(fps->CanFade);
    fall->Da();
    EXPECT_TRUE(fall->isLanding && fall->Damaged);
    EXPECT_FALSE(fall->isFalling);
}

struct BumpCase {
    const char* name;
    const char* bumper;  // an object put into the loose object's volume
    // Goes into the loose object's own IsBumper field: the same plank brings a bumper down and
    // leaves another one standing.
    bool isBumper;
    bool falls;
};

TEST_F(FallTest, ALooseObjectFallsOnceWhenBumped) {
    const BumpCase cases[] = {
        {"an item", R"({"name": "Cup", "layer": "Item", "position": [5, 1.6, 0], "components": [
            {"type": "BoxCollider", "size": [0.2, 0.2, 0.2]}]})", false, true},
        {"the floor, for a bumper", R"({"name": "Plank", "tag": "golv", "position": [5, 1.25, 0], "components": [
            {"type": "BoxCollider", "size": [1, 0.1, 1]}]})", true, true},
        {"the floor, for another", R"({"name": "Plank", "tag": "golv", "position": [5, 1.25, 0], "components": [
            {"type": "BoxCollider", "size": [1, 0.1, 1]}]})", false, false},
        {"something else", R"({"name": "Crate", "position": [5, 1.6, 0], "components": [
            {"type": "BoxCollider", "size": [0.2, 0.2, 0.2]}]})", false, false},
    };
    for (const BumpCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The small solid box is the vase itself, the larger trigger around it feels the bump. The
        // trigger reaches down to 1.1 m and so into the plank, whose top at 1.3 m stays clear of
        // the solid box.
        std::string vase = R"({"name": "Vase", "position": [5, 1.6, 0], "components": [
            {"type": "BoxCollider", "size": [0.2, 0.3, 0.2]},
            {"type": "BoxCollider", "size": [1, 1, 1], "isTrigger": true},
            {"type": "Rigidbody", "isKinematic": true},
            {"type": "AudioSource", "playOnAwake": false},
            {"type": "TriggerFall", "TriggerSound": true, "Falls": "glass_break", "IsBumper": )" +
                           std::string(c.isBumper ? "true" : "false") + "}]}";
        load(vase + "," + c.bumper);
        SceneObject* o = world->scene()->find("Vase");
        auto* tf = o->get<TriggerFall>();
        // The bumping object stays in the volume for several frames, so a fall that started over
        // each frame would leave more than one sound.
        frames(10);
        EXPECT_EQ(tf->Fell, c.falls);
        // Kinematic until bumped, so gravity cannot move it; falling means handing the body over
        // to the physics.
        EXPECT_EQ(!o->get<Rigidbody>()->isKinematic, c.falls);
        EXPECT_EQ(o->get<AudioSource>()->oneShots().size(), c.falls ? 1u : 0u) << "once";
        TearDown();
    }
}

TEST_F(FallTest, ThePlayerKnocksALooseObjectDownAgainAfterAReset) {
    load(R"({"name": "Vase", "position": [0, 1.6, 2], "components": [
               {"type": "BoxCollider", "size": [0.2, 0.3, 0.2]},
               {"type": "BoxCollider", "size": [1.5, 1, 1.5], "isTrigger": true},
               {"type": "Rigidbody", "isKinematic": true},
               {"type": "TriggerFall"}]})");
    SceneObject* o = world->scene()->find("Vase");
    auto* tf = o->get<TriggerFall>();
    // The volume begins at z = 1.25, out of the player's reach at the start, so the fall below has
    // to come from walking up to it.
    EXPECT_FALSE(tf->Fell);
    world->input.setMoveAxis({0, 0.3f});
    seconds(0.6);
    EXPECT_TRUE(tf->Fell);
    EXPECT_FALSE(o->get<Rigidbody>()->isKinematic);
    seconds(1);
    EXPECT_LT(o->position().y, 1) << "down it goes";
    // The furniture reset puts it back; bumped again, it falls again.
    world->input.setMoveAxis({0, 0});
    // Made kinematic again before it is put back, so the physics no longer drops it and it stays
    // where it is placed.
    o->get<Rigidbody>()->isKinematic = true;
    o->setPosition({0, 1.6f, 2});
    // Cleared by hand as part of the reset; the old value would let the last check pass without a
    // second fall.
    tf->Fell = false;
    frames(10);
    EXPECT_TRUE(tf->Fell) << "the player still stands in its volume";
}

}  // namespace
}  // namespace orv::test
