// The rats of the shipped cellar: they dash about on the navigation mesh,
// bite a player who touches them (a hurt and a noise Orvella hears) and run;
// a shot (by the name the weapons use) and an enemy's foot send them off too.
#include "creatures/RatEnemy.h"
#include "enemies/AI_Orvella.h"
#include "enemies/EnemyController.h"
#include "player/Collaborators.h"
#include "player/ShippedGame.h"

namespace orv::test {
namespace {

constexpr float cellar = 10.8f;

struct ShippedRatsTest : ShippedGame {
    SceneObject* rat = nullptr;
    RatEnemy* logic = nullptr;

    void SetUp() override {
        ShippedGame::SetUp();
        if (HasFatalFailure()) return;
        rat = world->scene()->find("Rat1");
        ASSERT_TRUE(rat && world->scene()->find("Rat1"));
        logic = rat->get<RatEnemy>();
        ASSERT_TRUE(logic);
    }
    // Waits until the rat sits after a dash.
    void untilItSits() {
        ASSERT_TRUE(runUntil([&] { return logic->WaitStatus && logic->WaitingTime > 0.2f; }, 10))
            << "the rat never settled";
    }
};

TEST_F(ShippedRatsTest, ARatDashesToAPointOfTheMeshNearbyAndSitsTillItsTimeIsUp) {
    untilItSits();
    ASSERT_TRUE(runUntil([&] { return logic->HasToTravel; }, logic->WaitingTimer + 0.5f));
    const vec3 start = rat->position();
    untilItSits();
    const vec3 sat = rat->position();
    EXPECT_GT(horizontalDistance(sat, start), 1) << "a dash goes more than a metre";
    EXPECT_LT(horizontalDistance(sat, start), logic->Radius + 1.5f);
    EXPECT_NEAR(sat.y, cellar, 0.3f) << "on the cellar's floor";
    // It sits for its WaitingTimer, then goes again.
    seconds(logic->WaitingTimer - 1.5f);
    EXPECT_TRUE(logic->WaitStatus);
    ASSERT_TRUE(runUntil([&] { return logic->HasToTravel; }, 2.5));
}

TEST_F(ShippedRatsTest, ATouchBitesOnceInTwoSecondsHurtsMakesANoiseAndTheRatFlees) {
    untilItSits();
    ASSERT_FALSE(world->scene()->findWithTag("noiseobject"));
    const vec3 sat = rat->position();
    standAt(sat + vec3(0.2f, 0, 0), 0);
    EXPECT_TRUE(effects->Hurt) << "the bite hurts";
    SceneObject* noise = world->scene()->findWithTag("noiseobject");
    ASSERT_TRUE(noise) << "a bite is a noise Orvella hears";
    EXPECT_FALSE(logic->CanHit);
    EXPECT_TRUE(logic->HasToTravel) << "the rat runs off at once";
    // Another touch within the two seconds does not bite.
    world->scene()->destroy(noise);
    untilItSits();
    ASSERT_FALSE(logic->CanHit) << "the test touches it again within the two seconds";
    standAt(rat->position() + vec3(0.2f, 0, 0), 0);
    EXPECT_FALSE(world->scene()->findWithTag("noiseobject")) << "no second bite within 2 s";
    ASSERT_TRUE(runUntil([&] { return logic->CanHit; }, 2.5));
}

// What else sends a sitting rat off before its time: a shot's hit (the
// weapons write the field by name) and an enemy stepping on it.
TEST_F(ShippedRatsTest, AShotOrAnEnemysFootSendsTheRatOffAtOnce) {
    untilItSits();
    ASSERT_TRUE(collab::write(rat, "RatEnemy", "WaitingTime", 120));
    // At once, or a frame or two later when the first points drawn lie too near.
    EXPECT_TRUE(runUntil([&] { return logic->HasToTravel; }, 0.2)) << "a shot scares it away";

    untilItSits();
    SceneObject* orvella = findEnemyController(*world->scene())->Orvella.get();
    ASSERT_TRUE(orvella);
    orvella->setActive(true);  // she is not in this game; her body's colliders step on the rat
    orvella->get<AI_Orvella>()->setEnabled(false);
    // She walks across the spot where it sits.
    NavMeshAgent* feet = orvella->get<NavMeshAgent>();
    const vec3 sits = rat->position();
    vec3 across = glm::normalize(vec3(1, 0, 0.3f));
    ASSERT_TRUE(feet->warp(sits - across * 1.2f));
    frames(2);
    feet->speed = 2;
    ASSERT_TRUE(feet->setDestination(sits + across * 1.2f));
    EXPECT_TRUE(runUntil([&] { return logic->HasToTravel; }, 2)) << "it squeaks and runs from her foot";
}

}  // namespace
}  // namespace orv::test
