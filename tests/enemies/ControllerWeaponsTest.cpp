// The weapons reaching Orvella through the enemy controller in the shipped
// game scene: the pepper spray's hit and its guards, the dart that knocks her
// out after its stun.
#include "ControllerFixture.h"
#include "enemies/P_hitOrvella.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/SettingsKeys.h"

namespace orv::test {
namespace {

class ControllerWeapons : public GameScene {
protected:
    void SetUp() override { startFirstDay([](SettingsStore& s) { s.writeInt(keys::Orvella, 1); }); }
    // What the spray's particles look for: the object named "PepperOrvellaEye",
    // at her face, whose P_hitOrvella reports to her.
    P_hitOrvella* sprayTarget() {
        SceneObject* eye = orvella()->findChild("PepperOrvellaEye");
        P_hitOrvella* hit = eye ? eye->get<P_hitOrvella>() : nullptr;
        EXPECT_TRUE(hit && hit->Orvella.get() == orvellaAI()) << "the spray finds her eye by its name";
        return hit;
    }
};

TEST_F(ControllerWeapons, ThePepperSprayBlindsHerUnlessSheIsOutOfReach) {
    struct Case {
        const char* state;
        bool AI_Orvella::*flag;
        bool blinded;
    } cases[] = {
        {"free", nullptr, true},
        {"already peppered", &AI_Orvella::PepperedEnemy, false},
        {"knocked out", &AI_Orvella::IsDying, false},
        {"holding the player", &AI_Orvella::CaughtPlayer, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        controller()->SpawnOrvella();
        AI_Orvella* ai = orvellaAI();
        ai->IsBlind = false;
        if (c.flag) ai->*c.flag = true;
        P_hitOrvella* eye = sprayTarget();
        ASSERT_TRUE(eye);
        eye->HitAttempt();
        EXPECT_EQ(ai->IsBlind, c.blinded);
        EXPECT_EQ(ai->PepperedEnemy, c.blinded || c.flag == &AI_Orvella::PepperedEnemy);
        ai->CaughtPlayer = false;
    }
}

TEST_F(ControllerWeapons, ADartKnocksHerOutAfterHerStun) {
    world->settings().writeInt(keys::Diff, 2);
    orvellaAI()->ShootDart();
    const double shot = world->time.time;
    ASSERT_GT(runUntil([&] { return controller()->OrvellaKilled; }, 3), 0);
    EXPECT_NEAR(world->time.time - shot, 1.7, 1.5 * dt);
    EXPECT_FALSE(orvella()->activeSelf());
    EXPECT_TRUE(orvellaAI()->IsDying) << "stopped while knocked out";
    EXPECT_FALSE(orvellaAI()->Agent->enabled());
    EXPECT_TRUE(scene().find("OrvellaRagdoll(Clone)"));
    EXPECT_EQ(controller()->OrvellaGoneText->text, "Orvella is now gone for 30 seconds ");
}

}  // namespace
}  // namespace orv::test
