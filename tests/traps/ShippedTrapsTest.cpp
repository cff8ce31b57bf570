// The extra traps, the poison canister and the guillotine in the shipped
// house, played on their timings: the trip volume's five traps and its 100 s
// rest, the explosive trap's 2.4 s of beeps, its blast and its 45 s re-arm,
// the canister that arms on landing and clouds for 14 s, the lever's blade.
#include "enemies/EnemyController.h"
#include "engine/core/Layers.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Rigidbody.h"
#include "game/PlayerStatus.h"
#include "interaction/PickRay.h"
#include "player/ShippedGame.h"
#include "traps/ExploTrapTrigger.h"
#include "traps/Poisoning.h"
#include "traps/TrapPoison.h"
#include "traps/TrapTrigger.h"

namespace orv::test {
namespace {

// Floor heights in y, one storey of 2.9 apart.
constexpr float cellar = 10.8f, ground = 13.7f, upper = 16.6f;

struct Traps : ShippedGame {
    void configure(SettingsStore& s) override { s.writeInt("MoreTraps", 1); }

    Scene& scene() { return *world->scene(); }
    PlayerStatus* status() { return scene().findComponent<PlayerStatus>(true); }
    // A trap takes this tag when it lands, so one still falling is not counted.
    int traps() { return int(scene().findAllWithTag("BearTrapActivated").size()); }
    // Objects that are switched off but still in the scene do not count.
    int count(const std::string& name) {
        int n = 0;
        for (SceneObject* o : scene().findAllNamed(name)) n += o->activeSelf() ? 1 : 0;
        return n;
    }
    // The door ray held on `target` from where the player stands.
    void aimDoorRay(vec3 target) {
        SceneObject* ray = scene().findIncludingInactive("DoorRay");
        ray->setRotation(math::lookRotation(glm::normalize(target - ray->position())));
    }
    // Holds the ray on the target for three frames before E goes down. The aim is set again inside
    // each frame, so that both the press and the release happen with the ray on the target.
    void pressAt(vec3 target) {
        for (int i = 0; i < 3; ++i) frameWith([&](Input&) { aimDoorRay(target); });
        frameWith([&](Input& in) {
            in.keyPress("E");
            aimDoorRay(target);
        });
        frameWith([&](Input& in) {
            in.keyRelease("E");
            aimDoorRay(target);
        });
    }
};

TEST_F(Traps, TheTripVolumeDropsFiveTrapsThenRestsForAHundredSeconds) {
    // At z 4 the player is outside the trip volume and at z 7 inside it, so going from one to the
    // other makes a fresh entry.
    standAt(vec3(9.25f, upper, 4.0f), 0);
    EXPECT_EQ(traps(), 0);
    standAt(vec3(9.25f, upper, 7.0f), 0);
    EXPECT_EQ(traps(), 5);
    auto* trip = scene().findIncludingInactive("TrapTriggerUpperHall")->get<TrapTrigger>();
    EXPECT_FALSE(trip->Enabled);
    standAt(vec3(9.25f, upper, 4.0f), 0);
    standAt(vec3(9.25f, upper, 7.0f), 0);
    EXPECT_EQ(traps(), 5) << "resting: no more traps";
    // Out of the volume before the wait, so that the step back in after 100 s is a new entry.
    standAt(vec3(9.25f, upper, 4.0f), 0);
    seconds(100);
    EXPECT_TRUE(trip->Enabled);
    standAt(vec3(9.25f, upper, 7.0f), 0);
    // A lower bound, so the check does not depend on whether traps from the first drop still lie
    // about.
    EXPECT_GE(traps(), 5) << "armed again after 100 s";
    EXPECT_FALSE(trip->Enabled);
}

TEST_F(Traps, TheExplosiveTrapBeepsForTwoPointFourSecondsBlowsUpAndRearmsFortyFiveSecondsLater) {
    auto* trap = scene().findIncludingInactive("ExplosiveTrap")->get<ExploTrapTrigger>();
    // A loose thing on the floor above, through the ceiling: the blast throws it too.
    Rigidbody* loose = nullptr;
    // Takes the first active body within 15 of the trap's spot. Kinematic ones are passed over
    // because a blast gives them no velocity, which is what the check after the explosion
    // measures.
    for (Rigidbody* body : scene().findComponents<Rigidbody>())
        if (!body->isKinematic && body->object().activeInHierarchy() &&
            glm::distance(body->object().position(), vec3(9.0f, cellar, 3.0f)) < 15) {
            loose = body;
            break;
        }
    ASSERT_TRUE(loose) << "nothing loose near the workshop";
    player->setPosition(vec3(9.0f, cellar + 0.05f, 3.3f));
    ASSERT_TRUE(runUntil([&] { return trap->TriggeredBoom; }, 0.2));
    // All later times count from the moment the countdown starts, not from the blast.
    const double start = world->time.time;
    ASSERT_TRUE(runUntil([&] { return count("Explosion(Clone)") > 0; }, 3));
    EXPECT_NEAR(world->time.time - start, 2.4, 0.05) << "seventeen beeps, then the blast";
    frames(2);
    EXPECT_TRUE(status()->Killed) << "the blast kills the player standing on it";
    EXPECT_GT(glm::length(loose->velocity()), 0.5f) << loose->object().path() << " was not thrown";

    ASSERT_TRUE(runUntil([&] { return days->CurrentDay == 2 && fps->isAllowedToMove; }, 30));
    // The new morning has to come while the trap still rests, or the check for a missing second
    // countdown would prove nothing.
    ASSERT_LT(world->time.time - start, 45);
    // The first explosion must be gone before the count can stand for a second one.
    ASSERT_TRUE(runUntil([&] { return count("Explosion(Clone)") == 0; }, 5));
    standAt(vec3(9.0f, cellar, 4.5f), 0);
    standAt(vec3(9.0f, cellar, 3.3f), 0);
    // Longer than the 2.4 s of beeps, so a countdown started by this step would have ended in a
    // blast by now.
    seconds(3);
    EXPECT_EQ(count("Explosion(Clone)"), 0) << "no second countdown within the 45 s";
    EXPECT_FALSE(status()->Killed);
    standAt(vec3(9.0f, cellar, 4.5f), 0);
    ASSERT_TRUE(runUntil([&] { return !trap->TriggeredBoom; }, 45));
    // The rest runs from the blast, not from the trigger: 2.4 + 45 = 47.4 s after the start.
    EXPECT_NEAR(world->time.time - start, 2.4 + 45, 0.05);
    standAt(vec3(9.0f, cellar, 3.3f), 0);
    EXPECT_TRUE(trap->TriggeredBoom) << "armed again";
}

struct TrapsWithOrvella : Traps {
    // This replaces the base's configure, so it calls it first to keep the extra traps switched
    // on.
    void configure(SettingsStore& s) override {
        Traps::configure(s);
        s.writeInt("Orvella", 1);
    }
};

TEST_F(TrapsWithOrvella, TheBlastKnocksOutOrvellaThroughTheFloorForTheLongTime) {
    EnemyController* ec = findEnemyController(scene());
    SceneObject* orvella = scene().findIncludingInactive("OrvellaParent");
    // She has to have come in by herself before she can be moved into place.
    ASSERT_TRUE(runUntil([&] { return orvella->activeSelf(); }, 10));
    orvella->setPosition(vec3(9.25f, ground, 6.0f));  // the hall, up through the workshop's ceiling
    // The player sets the trap off one storey below her, 13.7 - 10.8 = 2.9 down and 2.7 away along
    // z.
    player->setPosition(vec3(9.0f, cellar + 0.05f, 3.3f));
    ASSERT_TRUE(runUntil([&] { return count("Explosion(Clone)") > 0; }, 3));
    frames(2);
    EXPECT_TRUE(ec->OrvellaKilled);
    EXPECT_FALSE(orvella->activeSelf());
    EXPECT_EQ(ec->MaxTimerRecoverOrvella, 150) << "a blast is the long knock-out (Easy: 2.5 minutes)";
}

TEST_F(Traps, ThePoisonCanisterArmsOnLandingAndItsCloudKillsForFourteenSeconds) {
    const Template& canister = scene().findComponent<PickRay>(true)->O_PTRAP;
    // One held in the air has not landed: walking into it does nothing.
    SceneObject* hanging = scene().instantiate(canister, vec3(3.5f, ground + 1.0f, 7.5f), quat(1, 0, 0, 0));
    // Kinematic, it ignores gravity and stays 1.0 above the floor, while the other one has the 1.5
    // s below to fall and land.
    hanging->get<Rigidbody>()->isKinematic = true;
    SceneObject* lying = scene().instantiate(canister, vec3(3.0f, ground + 0.4f, 10.5f), quat(1, 0, 0, 0));
    auto* airTrap = hanging->getInChildren<TrapPoison>();
    auto* floorTrap = lying->getInChildren<TrapPoison>();
    ASSERT_TRUE(airTrap && floorTrap);
    seconds(1.5);
    EXPECT_FALSE(airTrap->Poisoning);
    EXPECT_TRUE(floorTrap->Poisoning) << "armed where it landed";
    // Landing also puts the canister on the EnemyPass layer.
    EXPECT_EQ(lying->layer(), *layers::index("EnemyPass"));

    standAt(vec3(3.5f, ground, 7.5f), 0);
    seconds(0.5);
    EXPECT_FALSE(airTrap->Used);
    EXPECT_FALSE(status()->Killed);

    SceneObject* cloud = lying->findChild("PoisonCloud");
    standAt(lying->position() - vec3(0, 0.1f, 0), 0);
    EXPECT_TRUE(floorTrap->Used);
    EXPECT_FALSE(cloud->activeSelf()) << "the cloud comes 0.3 s after the hiss";
    ASSERT_TRUE(runUntil([&] { return cloud->activeSelf(); }, 0.4));
    frames(3);
    EXPECT_TRUE(status()->Killed);
    EXPECT_TRUE(cloud->get<Poisoning>()->PlayerCaughtInIt);
    // With the three frames above this stops just short of 14 s after the cloud appeared; the 0.3
    // s that follow carry it past the end.
    seconds(13.8);
    EXPECT_TRUE(cloud->activeSelf());
    seconds(0.3);
    EXPECT_FALSE(cloud->activeSelf()) << "the cloud lasts 14 s";
}

TEST_F(Traps, TheLeverDropsTheGuillotineAndWorksAgainOnceItIsUp) {
    SceneObject* guillotine = scene().findPath("House/HouseProps/CellarProps/Guillotine");
    ASSERT_TRUE(guillotine);
    SceneObject* blade = guillotine->findChild("GiljotinKlinga");
    SceneObject* lever = guillotine->findChild("GiljotinSpak");
    SceneObject* cut = guillotine->findChild("CutArea");
    // One unit from the lever on its +z side, turned by 180 degrees to face it.
    standAt(vec3(lever->position().x, cellar, lever->position().z + 1.0f), 180);
    // None beforehand, so the single noise object counted after the pull comes from the drop.
    EXPECT_EQ(count("NoiseObject(Clone)"), 0);
    pressAt(lever->position());
    seconds(0.3);
    EXPECT_LT(blade->localPosition().y, 0.6f) << "the blade is down";
    EXPECT_EQ(count("NoiseObject(Clone)"), 1) << "the drop is heard";
    EXPECT_FALSE(cut->activeSelf()) << "the blade went through the cutting area";
    // The blade rests at 1.8, as checked further down, so a height under 1.0 after this second
    // pull means it has not jumped back to the top.
    pressAt(lever->position());
    EXPECT_LT(blade->localPosition().y, 1.0f) << "the lever does nothing while the blade moves";
    // Time for the clip to run out, which brings the blade back up and the cutting area back into
    // view.
    seconds(3.5);
    EXPECT_TRUE(cut->activeSelf()) << "shown again once the clip is over";
    EXPECT_NEAR(blade->localPosition().y, 1.8f, 0.01f);
    pressAt(lever->position());
    seconds(0.3);
    EXPECT_LT(blade->localPosition().y, 0.6f) << "and it drops again";
}

}  // namespace
}  // namespace orv::test
