// Orvella against the player's weapons in the shipped house: pepper spray
// stuns and blinds her, a dart or a freeze shot stuns her and hands her to
// the enemy controller's knock-out.
#include "OrvellaWorld.h"
#include "atmosphere/BGManager.h"
#include "enemies/EnemyController.h"
#include "player/ScreenEffects.h"

namespace orv::test {
namespace {

class OrvellaReactions : public OrvellaTest {
protected:
    // She chases the player down the hall, her eyes on them.
    void startChase() {
        start(1);
        placePlayer(kHallSouth);
        bringIn(kHallNorth, 180, true);
        frame();
        ASSERT_TRUE(eyes()->Seeing);
        ASSERT_TRUE(ai()->IsChasing);
    }
    bool huntingMusic() { return scene().findComponent<BGManager>()->OrvellaHunting; }
    bool scaredLook() { return scene().findComponent<ScreenEffects>()->NormalSee; }
};

// Peppered she stands blind for 2.5 s, then patrols blind for 30 s more: the
// player in front of her is not seen, and the blind sensor is out.
TEST_F(OrvellaReactions, PepperStunsHerThenLeavesHerBlind) {
    startChase();
    AI_Orvella* a = ai();
    a->PepperHit();
    EXPECT_TRUE(a->PepperedEnemy && a->IsBlind);
    EXPECT_FALSE(a->IsChasing || eyes()->IsChasing);
    EXPECT_FALSE(huntingMusic() || scaredLook());
    EXPECT_TRUE(a->Agent->isActiveAndEnabled());
    const double hit = world->time.time;

    runFor(2.0);
    EXPECT_TRUE(a->PepperedEnemy);
    EXPECT_LT(glm::length(a->Agent->velocity()), 1e-3f) << "she stands in the stun";
    EXPECT_TRUE(a->Anim->isPlaying(a->Pepper->name));
    EXPECT_FALSE(eyes()->Seeing);
    EXPECT_FALSE(a->IsChasing);

    double patrolling = runUntil([&] { return !a->PepperedEnemy; }, 2);
    ASSERT_GT(patrolling, 0);
    EXPECT_NEAR(patrolling - hit, 2.5, 0.05);
    EXPECT_TRUE(a->IsWalking);
    EXPECT_TRUE(a->IsBlind);
    frame();
    EXPECT_TRUE(a->SensorSprayKill->activeSelf());
    EXPECT_TRUE(a->EyeLock->activeSelf());

    double seeing = runUntil([&] { return !a->IsBlind; }, 40);
    ASSERT_GT(seeing, 0);
    EXPECT_NEAR(seeing - patrolling, 30, 0.1);
    frame();
    EXPECT_FALSE(a->SensorSprayKill->activeSelf());
    EXPECT_FALSE(a->EyeLock->activeSelf());
}

// Blind, she catches a player who touches her (her sensor) while her player
// ray touches them, though her eyes see nothing.
TEST_F(OrvellaReactions, BlindSheCatchesOnTouch) {
    start(1);
    placePlayer(kHallNorth + vec3(0, 0, -0.7f));
    bringIn(kHallNorth, 0, false);  // facing away
    AI_Orvella* a = ai();
    a->IsBlind = true;
    a->Agent->setEnabled(false);
    double caught = runUntil([&] { return a->CaughtPlayer; }, 2);
    ASSERT_GT(caught, 0) << "the blind sensor never caught the player";
    EXPECT_FALSE(eyes()->Seeing);
    EXPECT_TRUE(status()->IsJumpscared);
}

// A dart or a freeze shot ends the chase at once and knocks her out through
// the enemy controller after the stun.
TEST_F(OrvellaReactions, ADartOrAFreezeKnocksHerOutAfterTheStun) {
    struct Case {
        const char* name;
        void (AI_Orvella::*hit)();
        double stun;
    } cases[] = {{"dart", &AI_Orvella::ShootDart, 1.7}, {"freeze", &AI_Orvella::FrozenEnemy, 2.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startChase();
        AI_Orvella* a = ai();
        EnemyController* ec = a->EC.get();
        ASSERT_TRUE(ec);
        (a->*c.hit)();
        const double hit = world->time.time;
        EXPECT_TRUE(a->IsDying);
        EXPECT_FALSE(a->IsChasing);
        EXPECT_FALSE(huntingMusic() || scaredLook());
        EXPECT_FALSE(a->Agent->isActiveAndEnabled());
        double knockedOut = runUntil([&] { return ec->OrvellaKilled; }, 5);
        ASSERT_GT(knockedOut, 0);
        EXPECT_NEAR(knockedOut - hit, c.stun, 0.05);
        EXPECT_FALSE(orvella()->activeSelf()) << "the controller takes her away";
        EXPECT_FALSE(status()->IsJumpscared) << "a stunned enemy catches nobody";
    }
}

// The controller's knock-out stops her: no chase, no agent, no pepper.
TEST_F(OrvellaReactions, DeadDisableStopsHerForTheKnockOut) {
    startChase();
    AI_Orvella* a = ai();
    a->PepperedEnemy = true;
    a->DeadDisable();
    EXPECT_TRUE(a->IsDying);
    EXPECT_FALSE(a->PepperedEnemy || a->IsChasing || a->IsSearching || eyes()->IsChasing);
    EXPECT_FALSE(a->Agent->isActiveAndEnabled());
    EXPECT_FALSE(huntingMusic());
    const vec3 at = orvella()->position();
    runFor(1);  // her eyes still look, but her update stops after the player ray
    EXPECT_FALSE(huntingMusic() || scaredLook()) << "no chase runs";
    EXPECT_LT(glm::distance(orvella()->position(), at), 0.01f);
    EXPECT_FALSE(status()->IsJumpscared);
}

}  // namespace
}  // namespace orv::test
