// The player's weapons in the shipped house, taken from where the house keeps
// them and fired with their buttons, the fire key and the gamepad: each
// weapon's hit on Orvella with her reaction, its timing and the controller's
// "gone for" message; pepper's blindness; the guards; the shells counted and
// loaded; a shot's push on a loose body.
#include "WeaponsFixture.h"
#include "game/Paused.h"
#include "interaction/Dart.h"
#include "interaction/Freezing.h"
#include "player/WindowJumping.h"

namespace orv::test {
namespace {

TEST_F(WeaponsTest, EachShotgunKnocksHerOutForTheLongTime) {
    struct Case {
        const char* gun;
        bool doubleBarrel;
    } cases[] = {{"shotgun", false}, {"Shotgun2", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        if (controller().OrvellaKilled) controller().SpawnOrvella();
        controller().OrvellaKilled = false;
        take(c.gun);
        if (!c.doubleBarrel) {
            EXPECT_FALSE(shown(ray().ShootB1)) << "an empty gun has no fire button";
            take("ammo");
        }
        seconds(1);  // the gun's loading clip
        faceOrvellaInUpperHall(5);
        ASSERT_TRUE(orvella()->activeSelf());
        if (c.doubleBarrel) pullTrigger();
        else tap("ShootB1");
        EXPECT_EQ(count("MuzzleFlash(Clone)"), 1) << "the flash at the muzzle";
        EXPECT_TRUE(controller().OrvellaKilled);
        EXPECT_FALSE(orvella()->activeSelf());
        EXPECT_EQ(goneMessage(), "Orvella is now gone for 1 minute and 30 seconds");
        EXPECT_FLOAT_EQ(controller().MaxTimerRecoverOrvella, 90);
        EXPECT_GE(count("ShotBlood(Clone)"), 1);
        EXPECT_GE(count("ShotImpact(Clone)"), 1);
        EXPECT_GE(count("ShellCasing(Clone)"), 1) << "the spent shell flies out";
        if (c.doubleBarrel) EXPECT_EQ(ray().AmmoAmount, 0);
        else EXPECT_FALSE(ray().LoadedGun);
        seconds(0.5);
        EXPECT_EQ(count("MuzzleFlash(Clone)"), 0) << "the flash is gone at once";
    }
}

// A shot at her while she holds the player, or once she is out, changes
// nothing but the blood.
TEST_F(WeaponsTest, AShotAtHerOutOfReachOnlyBleeds) {
    take("Shotgun2");
    seconds(1);
    faceOrvellaInUpperHall(5);
    her()->CaughtPlayer = true;
    her()->Agent->setEnabled(false);
    pullTrigger();
    EXPECT_FALSE(controller().OrvellaKilled);
    EXPECT_TRUE(orvella()->activeSelf());
    EXPECT_GE(count("ShotBlood(Clone)"), 1);
}

TEST_F(WeaponsTest, ADartStunsHerThenKnocksHerOutForTheShortTime) {
    take("armborst");
    EXPECT_FALSE(shown(ray().ShootCB1));
    take("arrow");
    ASSERT_TRUE(ray().IsCharged);
    EXPECT_TRUE(shown(ray().H_TD)) << "the dart shows on the crossbow";
    faceOrvellaInUpperHall(4);
    tap("ShootCB1");
    EXPECT_FALSE(ray().IsCharged);
    EXPECT_FALSE(shown(ray().H_TD));
    SceneObject* dart = scene().find("WeaponDart(Clone)");
    ASSERT_TRUE(dart);
    ASSERT_TRUE(runUntil([&] { return her()->IsDying; }, 1)) << "the dart never reached her";
    const double hit = world->time.time;
    EXPECT_TRUE(dart->get<Dart>()->DidTheJob);
    EXPECT_TRUE(dart->get<Rigidbody>()->isKinematic) << "it sticks in her";
    EXPECT_FALSE(her()->IsChasing);
    ASSERT_TRUE(runUntil([&] { return controller().OrvellaKilled; }, 3));
    EXPECT_NEAR(world->time.time - hit, 1.7, 0.05);
    EXPECT_EQ(goneMessage(), "Orvella is now gone for 1 minute");
    EXPECT_FLOAT_EQ(controller().MaxTimerRecoverOrvella, 60);
    seconds(0.5);
    EXPECT_FALSE(dart->get<Rigidbody>()->isKinematic) << "it drops after 1.5 s";
}

// Sprayed, she stands in the stun for 2.5 s and stays blind 30 s more: the
// player standing in front of her all along is never seen.
TEST_F(WeaponsTest, PepperStunsHerAndABlindOrvellaDoesNotSeeThePlayerInFrontOfHer) {
    take("pepperspray");
    faceOrvellaInUpperHall(2.2f);
    ASSERT_TRUE(shown(ray().SprayB));
    tap("SprayB");
    EXPECT_EQ(ray().SprayLeft, 5);
    ASSERT_TRUE(runUntil([&] { return her()->PepperedEnemy; }, 1)) << "the cloud never reached her eyes";
    const double hit = world->time.time;
    EXPECT_TRUE(her()->IsBlind);
    // The player keeps 2.5 m in front of her face.
    auto inFront = [&] {
        vec3 at = orvella()->position() + orvella()->forward() * 2.5f;
        player->setPosition(vec3(at.x, position().y, at.z));
    };
    double stunEnds = -1;
    frames(2);  // her eyes look again at the next physics step
    while (world->time.time - hit < 12) {
        frames(1);
        inFront();
        ASSERT_FALSE(her()->EnemyVision->Seeing || her()->IsChasing || her()->CaughtPlayer) << world->time.time - hit;
        if (stunEnds < 0 && !her()->PepperedEnemy) stunEnds = world->time.time;
    }
    EXPECT_NEAR(stunEnds - hit, 2.5, 0.05);
    EXPECT_TRUE(her()->IsBlind);
    standAt(vec3(9.25f, 13.7f, 2.0f), 0);  // away downstairs, out of her reach
    ASSERT_TRUE(runUntil([&] { return !her()->IsBlind; }, 25))
        << her()->CaughtPlayer << her()->IsDying << orvella()->activeSelf() << her()->BlindTimer << " "
        << her()->PepperedEnemy;
    EXPECT_NEAR(world->time.time - stunEnds, 30, 0.05);
    // Seeing again, she sees the player where she could not.
    faceOrvellaInUpperHall(5);
    EXPECT_TRUE(runUntil([&] { return her()->EnemyVision->Seeing; }, 0.5));
}

// Put down, the trap arms once it lies on the floor; the player who walks
// onto it is frozen, and it can be taken again 5 s later.
TEST_F(WeaponsTest, TheFreezeTrapArmsOnTheFloorAndFreezesThePlayerWhoStepsOnIt) {
    standAt(kUpperHallSouth, 0);
    take("freezetrap");
    tapKey("Space");
    SceneObject* trap = scene().find("ItemFreezeTrap(Clone)");
    ASSERT_TRUE(trap) << "the dropped trap is put down";
    Freezing* freezing = trap->get<Freezing>();
    ASSERT_TRUE(runUntil([&] { return freezing->Prepared; }, 2)) << "it never armed on the floor";
    EXPECT_EQ(layers::name(trap->layer()), "Default");
    holdStickForward();
    const bool frozen = runUntil([&] { return effects->Frozen; }, 3);
    releaseStick();
    ASSERT_TRUE(frozen) << "walking onto it froze nobody";
    EXPECT_TRUE(freezing->Triggerd);
    EXPECT_TRUE(trap->compareTag("Untagged"));
    seconds(5.1);
    EXPECT_TRUE(trap->compareTag("freezetrap")) << "a pick-up again";
}

TEST_F(WeaponsTest, TheFreezeTrapStunsHerAndKnocksHerOutForTheShortTime) {
    standAt(kUpperHallSouth, 0);
    take("freezetrap");
    tapKey("Space");
    SceneObject* trap = scene().find("ItemFreezeTrap(Clone)");
    ASSERT_TRUE(trap);
    ASSERT_TRUE(runUntil([&] { return trap->get<Freezing>()->Prepared; }, 2));
    standAt(kUpperHallSouth + vec3(0, 0, -1.2f), 0);  // back from it
    bringOrvella(vec3(trap->position().x, kUpperHallSouth.y, trap->position().z));
    ASSERT_TRUE(runUntil([&] { return her()->IsDying; }, 1)) << "she stood in it unharmed";
    const double stunned = world->time.time;
    EXPECT_TRUE(trap->get<Freezing>()->Triggerd);
    EXPECT_FALSE(effects->Frozen);
    ASSERT_TRUE(runUntil([&] { return controller().OrvellaKilled; }, 3));
    EXPECT_NEAR(world->time.time - stunned, 2.5, 0.05);
    EXPECT_TRUE(scene().find("OrvellaFreezeDoll(Clone)"));
    EXPECT_EQ(goneMessage(), "Orvella is now gone for 1 minute");
}

// No shot while paused, falling, landing or climbing through the window,
// nor without a load; the dart and the spray also not with a wall close in
// front. A refused shot shows no flash and makes no noise.
TEST_F(WeaponsTest, TheGuardsKeepEveryWeaponQuiet) {
    take("shotgun");
    take("ammo");
    seconds(1);
    WindowJumping* jump = scene().findComponent<WindowJumping>(true);
    ASSERT_TRUE(jump);
    struct Case {
        const char* state;
        std::function<void(bool)> set;
    } cases[] = {
        {"paused", [](bool on) { Paused::IsPaused = on; }},
        {"falling", [&](bool on) { fall->isFalling = on; }},
        {"landing", [&](bool on) { fall->isLanding = on; }},
        {"climbing through the window", [&](bool on) { jump->IsJumping = on; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        c.set(true);
        ray().ShootAttemptSingle();  // what a press on its button does
        c.set(false);
        EXPECT_TRUE(ray().LoadedGun);
        EXPECT_EQ(count("MuzzleFlash(Clone)"), 0);
        EXPECT_FALSE(scene().findWithTag("noiseobiect"));
    }
    pressFireKey();
    EXPECT_FALSE(ray().LoadedGun) << "the fire key fires the gun in hand";
    seconds(1);
    pressFireKey();
    ray().ShootAttemptSingle();
    EXPECT_EQ(count("MuzzleFlash(Clone)"), 0) << "no shell, no shot";

    // Face to a wall: the crossbow and the spray hold back.
    take("armborst");
    take("arrow");
    standAt(vec3(9.25f, kUpperHallSouth.y, 0.75f), 180);
    frames(2);
    ASSERT_FALSE(ray().CanDropDis);
    ray().DartAttempt();
    EXPECT_TRUE(ray().IsCharged);
    EXPECT_FALSE(scene().find("WeaponDart(Clone)"));
    standAt(kUpperHallSouth, 0);
    take("pepperspray");
    standAt(vec3(9.25f, kUpperHallSouth.y, 0.75f), 180);
    frames(2);
    ray().AttemptSpray();
    EXPECT_EQ(ray().SprayLeft, 6);
    ray().SprayLeft = 0;
    standAt(kUpperHallSouth, 0);
    frames(2);
    EXPECT_FALSE(shown(ray().SprayB)) << "an empty spray has no button";
    ray().AttemptSpray();
    EXPECT_FALSE(ray().EffectSpray->isPlaying());
}

// The double barrel comes with one shell; each shell is shown, two shots
// empty it, a shot while the gun still moves is refused, a shell goes in
// only while it rests, and the shells stay with the gun put down and taken
// again.
TEST_F(WeaponsTest, TheDoubleBarrelCountsItsShells) {
    standAt(kUpperHallSouth, 0);
    take("Shotgun2");
    EXPECT_EQ(ray().AmmoAmount, 1);
    EXPECT_TRUE(shown(ray().AmmoCounterUI));
    EXPECT_TRUE(shown(ray().AmmoUI1));
    EXPECT_FALSE(shown(ray().AmmoUI2));
    Animation* gun = ray().H_DSH->get<Animation>();
    ASSERT_TRUE(runUntil([&] { return !gun->isPlaying(); }, 2));
    take("ammo");
    EXPECT_EQ(ray().AmmoAmount, 2);
    EXPECT_TRUE(gun->isPlaying("Reload"));
    EXPECT_TRUE(shown(ray().AmmoUI2));
    ASSERT_TRUE(runUntil([&] { return !gun->isPlaying(); }, 2));

    pullTrigger();
    EXPECT_EQ(ray().AmmoAmount, 1);
    EXPECT_TRUE(gun->isPlaying("ShootShooty"));
    pullTrigger();
    EXPECT_EQ(ray().AmmoAmount, 1) << "refused while the gun still moves";
    ASSERT_TRUE(runUntil([&] { return !gun->isPlaying(); }, 2));
    pullTrigger();
    EXPECT_EQ(ray().AmmoAmount, 0);
    EXPECT_TRUE(gun->isPlaying("ShootShootyEmpty"));
    frames(1);
    EXPECT_FALSE(shown(ray().AmmoUI1) || shown(ray().AmmoUI2));
    EXPECT_FALSE(shown(ray().ShootB2)) << "no shells, no fire button";
    ASSERT_TRUE(runUntil([&] { return count("MuzzleFlash(Clone)") == 0 && !gun->isPlaying(); }, 2));
    ray().ShootAttemptDouble();
    EXPECT_EQ(count("MuzzleFlash(Clone)"), 0);

    take("ammo");
    EXPECT_EQ(ray().AmmoAmount, 1);
    EXPECT_TRUE(gun->isPlaying("Load_0"));
    ASSERT_TRUE(runUntil([&] { return !gun->isPlaying(); }, 2));
    tapKey("Space");
    seconds(1);
    EXPECT_FALSE(shown(ray().AmmoCounterUI));
    SceneObject* dropped = nullptr;
    for (SceneObject* o : scene().findAllWithTag("Shotgun2"))
        if (!o->parent()) dropped = o;
    ASSERT_TRUE(dropped);
    dropped->setPosition(view().position() + view().forward() * 1.2f);
    frames(2);
    tapKey("E");
    EXPECT_TRUE(shown(ray().H_DSH));
    EXPECT_EQ(ray().AmmoAmount, 1);
}

// A shot knocks the hall's candlestick off its steady stand, and pushes a
// loose item lying on the floor.
TEST_F(WeaponsTest, AShotLoosensACandlestickAndPushesALooseBody) {
    controller().Orvella->setActive(false);  // out of the way: nothing but the shots here
    standAt(vec3(9.25f, 13.7f, 2.0f), 0);
    take("book");
    take("shotgun");  // the book is put down in front
    take("ammo");
    seconds(1.5);
    auto aimAt = [&](vec3 target) {
        fps->ResetRotation();
        const vec3 to = target - view().position();
        const float yaw = glm::degrees(std::atan2(to.x, to.z)) - player->eulerAngles().y;
        fps->TurnBy(vec2(yaw, glm::degrees(std::atan2(to.y, glm::length(vec2(to.x, to.z))))));
        frames(2);
    };
    SceneObject* candle = scene().find("LjusstakeHall");
    ASSERT_TRUE(candle);
    Rigidbody* stand = candle->get<Rigidbody>();
    ASSERT_TRUE(stand && stand->isKinematic);
    aimAt(candle->position() + vec3(0, 0.12f, 0));
    tap("ShootB1");
    EXPECT_FALSE(stand->isKinematic) << "the shot did not reach the candlestick";
    EXPECT_TRUE(scene().findWithTag("noiseobject") && scene().findWithTag("noiseobiect"))
        << "both house enemies hear the shot";

    SceneObject* book = nullptr;
    for (SceneObject* o : scene().findAllWithTag("book"))
        if (!o->parent()) book = o;
    ASSERT_TRUE(book) << "the book was not put down";
    take("ammo");
    seconds(1.5);
    aimAt(book->position());
    const vec3 before = book->position();
    ASSERT_TRUE(ray().LoadedGun);
    tap("ShootB1");
    EXPECT_FALSE(ray().LoadedGun);
    seconds(1);
    EXPECT_GT(glm::distance(book->position(), before), 0.3f) << "the shot did not push it";
}

}  // namespace
}  // namespace orv::test
