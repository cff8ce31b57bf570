// The same weapons on Grandpa ("Grandpa" 2, his shotgun; Orvella away): each
// hit with his reaction, its timing and the controller's "gone for" message
// with his name.
#include "WeaponsFixture.h"
#include "enemies/AI_Grandpa.h"
#include "interaction/Freezing.h"

namespace orv::test {
namespace {

struct WeaponsOnGrandpa : WeaponsTest {
    // Replaces the base configure without calling it, so the difficulty has to be written here as
    // well.
    void configure(SettingsStore& s) override {
        s.writeInt(keys::Orvella, 0);
        s.writeInt("Grandpa", 2);
        s.writeInt(keys::Diff, difficulty());
    }
    // Looks among inactive objects too: bringGrandpa has to reach him before it activates him, and
    // a knock-out leaves him inactive while the tests still ask about him.
    SceneObject* grandpa() { return scene().findIncludingInactive("GranpaParent"); }
    AI_Grandpa* him() { return grandpa()->get<AI_Grandpa>(); }

    // Grandpa stands at `at` facing the player, walking his rounds.
    void bringGrandpa(vec3 at) {
        SceneObject* g = grandpa();
        ASSERT_TRUE(g);
        g->setActive(true);
        AI_Grandpa* ai = him();
        // The agent is off while he is moved and turned, and on again before ChooseWaypoint, so
        // his round starts from the new place.
        ai->Agent->setEnabled(false);
        g->setPosition(at);
        // Only x and z count, so he stays upright when the heights differ. The player must not be
        // straight above or below `at`: a zero vector cannot be normalized.
        vec3 to = position() - at;
        g->setRotation(math::lookRotation(glm::normalize(vec3(to.x, 0, to.z))));
        ai->Agent->setEnabled(true);
        ai->ChooseWaypoint();
    }
    void faceGrandpaInUpperHall(float ahead) {
        standAt(kUpperHallSouth, 0);
        bringGrandpa(kUpperHallSouth + vec3(0, 0, ahead));
    }
    std::string hisGoneMessage() {
        // A hidden text reads as empty, so a message that is set but not displayed fails the
        // comparison.
        Text* t = controller().GrandpaGoneText.get();
        return t && t->object().activeInHierarchy() ? t->text : "";
    }
};

TEST_F(WeaponsOnGrandpa, ADoubleBarrelShotKnocksHimOutForTheLongTime) {
    take("Shotgun2");
    // Lets the gun's clip finish, since the double barrel refuses a shot while it still moves.
    seconds(1);
    faceGrandpaInUpperHall(5);
    pullTrigger();
    EXPECT_EQ(count("MuzzleFlash(Clone)"), 1);
    EXPECT_TRUE(controller().GrandpaKilled);
    EXPECT_FALSE(grandpa()->activeSelf());
    EXPECT_EQ(hisGoneMessage(), "Grandpa is now gone for 1 minute and 30 seconds");
    EXPECT_FLOAT_EQ(controller().MaxTimerRecoverGrandpa, 90);
    EXPECT_GE(count("ShotBlood(Clone)"), 1);
}

TEST_F(WeaponsOnGrandpa, ADartStunsHimThenKnocksHimOutForTheShortTime) {
    take("armborst");
    take("arrow");
    faceGrandpaInUpperHall(4);
    tap("ShootCB1");
    ASSERT_TRUE(runUntil([&] { return him()->IsDying; }, 1)) << "the dart never reached him";
    // The clock starts at the hit, so the dart's flight, up to 1 s, stays out of the 1.7 s.
    const double hit = world->time.time;
    EXPECT_FALSE(him()->IsChasing);
    ASSERT_TRUE(runUntil([&] { return controller().GrandpaKilled; }, 3));
    EXPECT_NEAR(world->time.time - hit, 1.7, 0.05);
    EXPECT_EQ(hisGoneMessage(), "Grandpa is now gone for 1 minute");
}

// The spray reaches his eyes: a 2.5 s stun, then blind.
TEST_F(WeaponsOnGrandpa, PepperStunsAndBlindsHim) {
    take("pepperspray");
    faceGrandpaInUpperHall(2.2f);
    tap("SprayB");
    ASSERT_TRUE(runUntil([&] { return him()->PepperedEnemy; }, 1)) << "the cloud never reached his eyes";
    const double hit = world->time.time;
    EXPECT_TRUE(him()->IsBlind);
    // The limit lies well past 2.5 s, so a stun that ends somewhat late fails on the measured time
    // below.
    ASSERT_TRUE(runUntil([&] { return !him()->PepperedEnemy; }, 4));
    EXPECT_NEAR(world->time.time - hit, 2.5, 0.05);
    EXPECT_TRUE(him()->IsBlind) << "blind after the stun";
    EXPECT_FALSE(controller().GrandpaKilled) << "pepper knocks nobody out";
}

TEST_F(WeaponsOnGrandpa, TheFreezeTrapKnocksHimOutIntoHisFrozenDoll) {
    standAt(kUpperHallSouth, 0);
    take("freezetrap");
    tapKey("Space");
    SceneObject* trap = scene().find("ItemFreezeTrap(Clone)");
    ASSERT_TRUE(trap);
    ASSERT_TRUE(runUntil([&] { return trap->get<Freezing>()->Prepared; }, 2));
    // The player steps back first, so that the trap takes Grandpa and not them; the 1.2 m also
    // gives him a direction to face.
    standAt(kUpperHallSouth + vec3(0, 0, -1.2f), 0);
    // Straight above the trap in x and z, but at the hall's standing height, as the trap's own y
    // is wherever it came to rest.
    bringGrandpa(vec3(trap->position().x, kUpperHallSouth.y, trap->position().z));
    ASSERT_TRUE(runUntil([&] { return him()->IsDying; }, 1)) << "he stood in it unharmed";
    const double stunned = world->time.time;
    ASSERT_TRUE(runUntil([&] { return controller().GrandpaKilled; }, 3));
    EXPECT_NEAR(world->time.time - stunned, 2.5, 0.05);
    EXPECT_TRUE(scene().find("GrandpaFreezeDoll(Clone)"));
    EXPECT_EQ(hisGoneMessage(), "Grandpa is now gone for 1 minute");
}

}  // namespace
}  // namespace orv::test
