// Knocking Orvella out in the shipped game scene: the doll that takes her
// place, the "gone for" message and her time away by difficulty, her return,
// and a capture that keeps her away until the next day.
#include "ControllerFixture.h"
#include "enemies/EnemyFootstep.h"
#include "enemies/Freeze_Orvella.h"
#include "enemies/R_Orvella.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Graphic.h"
#include "game/SettingsKeys.h"

namespace orv::test {
namespace {

// Knocks Orvella out through the controller's OrvellaDeath, OrvellaFrozeDeath and OrvellaDeathS
// and follows what comes of it. The call puts her away, leaves a ragdoll or a frozen doll where
// she stood, shows the message and sets how long she is gone, all by the difficulty in the
// settings. From then on her recovery timer and the doll's own timer run separately: one brings
// her back, the other removes the doll. SpawnOrvella has to bring her in again before she is
// knocked out anew, and a capture or a new day cuts the course short.
class ControllerKnockOut : public GameScene {
protected:
    Text* goneText() { return controller()->OrvellaGoneText.get(); }
};

using Op = void (EnemyController::*)();

TEST_F(ControllerKnockOut, TheMessageAndTheTimesFollowTheDifficulty) {
    // For OrvellaDeath the doll lasts half of her time away, 120 and 60 s at difficulty 0.
    // OrvellaDeathS keeps her away longer, 150 s there, while the doll still has 60. The spaces at
    // the end of some messages are part of the compared text.
    struct Case {
        Op op;
        int diff;
        float recovery, doll;
        const char* message;
    } cases[] = {
        {&EnemyController::OrvellaDeath, 0, 120, 60, "Orvella is now gone for 2 minutes"},
        {&EnemyController::OrvellaDeath, 1, 60, 30, "Orvella is now gone for 1 minute"},
        {&EnemyController::OrvellaDeath, 2, 30, 15, "Orvella is now gone for 30 seconds "},
        {&EnemyController::OrvellaDeath, 3, 15, 7.5f, "Orvella is now gone for 15 seconds "},
        {&EnemyController::OrvellaDeath, 4, 7.5f, 3.75f, "Orvella is now gone for 7.5 seconds "},
        {&EnemyController::OrvellaFrozeDeath, 0, 120, 60, "Orvella is now gone for 2 minutes"},
        {&EnemyController::OrvellaFrozeDeath, 4, 7.5f, 3.75f, "Orvella is now gone for 7.5 seconds "},
        {&EnemyController::OrvellaDeathS, 0, 150, 60, "Orvella is now gone for 2 minutes and 30 seconds"},
        {&EnemyController::OrvellaDeathS, 1, 90, 30, "Orvella is now gone for 1 minute and 30 seconds"},
        {&EnemyController::OrvellaDeathS, 2, 60, 15, "Orvella is now gone for 1 minute "},
        {&EnemyController::OrvellaDeathS, 3, 30, 15, "Orvella is now gone for 30 seconds "},
        {&EnemyController::OrvellaDeathS, 4, 15, 7.5f, "Orvella is now gone for 15 seconds "},
    };
    startFirstDay([](SettingsStore& s) { s.writeInt(keys::Orvella, 1); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const bool frozen = c.op == &EnemyController::OrvellaFrozeDeath;
        // Changed while the scene is running, so the difficulty has to be read at each knock-out
        // and not once at the start.
        world->settings().writeInt(keys::Diff, c.diff);
        // The case before left her inactive, so she is brought in again to be knocked out.
        controller()->SpawnOrvella();
        const vec3 stood = orvella()->position();
        (controller()->*c.op)();

        EXPECT_FALSE(orvella()->activeSelf());
        EXPECT_TRUE(controller()->OrvellaKilled);
        // Exact comparison is sound here, since values such as 7.5 and 3.75 have an exact binary
        // form.
        EXPECT_EQ(controller()->MaxTimerRecoverOrvella, c.recovery);
        EXPECT_EQ(goneText()->text, c.message);
        EXPECT_TRUE(goneText()->object().activeSelf());
        SceneObject* doll = scene().find(frozen ? "OrvellaFreezeDoll(Clone)" : "OrvellaRagdoll(Clone)");
        ASSERT_TRUE(doll);
        EXPECT_LT(glm::length(doll->position() - stood), 0.01f) << "where she stood";
        // The frozen doll carries its timer on an object below its root, the ragdoll on the root
        // itself.
        const float dollTime = frozen ? doll->getInChildren<Freeze_Orvella>(true)->TimerGone
                                      : doll->get<R_Orvella>()->TimerGone;
        EXPECT_EQ(dollTime, c.doll);
        EXPECT_TRUE(scene().findWithTag("noiseobiect")) << "her fall is a noise for Grandpa";
        // The next case finds its doll by name, so the old one must be gone by then; the frame
        // lets the removal take effect.
        scene().destroy(doll);
        frame();
    }
}

TEST_F(ControllerKnockOut, AnUnknownDifficultyKeepsTheLastTimesAndMessage) {
    startFirstDay([](SettingsStore& s) { s.writeInt(keys::Orvella, 1); });
    // Difficulties run from 0 to 4. 7 matches none of them, so no time is set and the defaults
    // show.
    world->settings().writeInt(keys::Diff, 7);
    controller()->OrvellaDeath();
    EXPECT_EQ(controller()->MaxTimerRecoverOrvella, 60) << "the first knock-out keeps the default";
    EXPECT_EQ(scene().find("OrvellaRagdoll(Clone)")->get<R_Orvella>()->TimerGone, 30) << "the template's own";

    // A valid knock-out first, to leave values behind: OrvellaDeathS at difficulty 2 sets 60 s and
    // "1 minute ". The one at -1 must then change neither.
    world->settings().writeInt(keys::Diff, 2);
    controller()->SpawnOrvella();
    controller()->OrvellaDeathS();
    world->settings().writeInt(keys::Diff, -1);
    controller()->SpawnOrvella();
    controller()->OrvellaDeath();
    EXPECT_EQ(controller()->MaxTimerRecoverOrvella, 60);
    EXPECT_EQ(goneText()->text, "Orvella is now gone for 1 minute ");
}

TEST_F(ControllerKnockOut, SheComesBackAfterHerTimeOnAnotherFloor) {
    startFirstDay([](SettingsStore& s) {
        s.writeInt(keys::Orvella, 1);
        s.writeInt(keys::Diff, 4);
    });
    // Gives the location volumes time to mark the player's floor, which decides where she may come
    // back.
    runFor(0.5);
    ASSERT_TRUE(spawnCheck()->Floor2) << "the player stands upstairs by the bed";
    controller()->OrvellaDeath();
    // Set after the knock-out, so it is her return that has to clear it.
    controller()->EF1->InWater = true;  // knocked out in the wet changing room
    const double out = world->time.time;
    const double back = runUntil([&] { return orvella()->activeSelf(); }, 12);
    // No frame ran between the knock-out and the start of the measurement, so one and a half
    // frames of tolerance are enough.
    EXPECT_NEAR(back - out, 7.5, 1.5 * dt);
    EXPECT_FALSE(controller()->OrvellaKilled);
    EXPECT_EQ(controller()->TimerOrvellaRecover, 0);
    EXPECT_GT(flatDistance(orvella()->position(), point("Pos2Orvella")), 0.5f);
    EXPECT_FALSE(orvellaAI()->IsDying);
    EXPECT_FALSE(controller()->EF1->InWater);
}

TEST_F(ControllerKnockOut, TheDollsGoAfterTheirTime) {
    startFirstDay([](SettingsStore& s) {
        s.writeInt(keys::Orvella, 1);
        s.writeInt(keys::Diff, 4);
    });
    controller()->OrvellaDeath();
    SceneObject* ragdoll = scene().find("OrvellaRagdoll(Clone)");
    auto* fade = ragdoll->get<R_Orvella>();
    // At difficulty 4 the ragdoll waits 3.75 s; a tenth of a second more and the fade is under
    // way.
    runFor(3.75 + 0.1);
    EXPECT_TRUE(fade->Fadin);
    EXPECT_EQ(fade->Skin->material->shader, "Transparent");
    // The fade changes the material's shader and alpha, so on a shared material Orvella herself
    // would turn transparent too.
    EXPECT_NE(fade->Skin->material, orvella()->getInChildren<MeshRenderer>(true)->material)
        << "her own material is not faded with it";
    runFor(1);
    // The fade has run for 0.1 + 1 = 1.1 s, which leaves an alpha of 1 - 0.22 = 0.78.
    EXPECT_NEAR(fade->SkinC.w, 1 - 0.2f * 1.1f, 0.02f) << "0.2 a second";
    EXPECT_FALSE(at("OrvellaRagdoll(Clone)/Figure/ArmL")->activeSelf());
    // 3.2 s into the fade the alpha would still be about 0.36 at that rate, so the ragdoll is
    // removed before it has faded out entirely.
    runFor(2.1);
    EXPECT_FALSE(scene().find("OrvellaRagdoll(Clone)"));

    // A frozen doll that never falls over is still removed, pieces and all.
    controller()->SpawnOrvella();
    controller()->OrvellaFrozeDeath();
    ASSERT_TRUE(scene().find("OrvellaFreezeDoll(Clone)"));
    runFor(1);
    EXPECT_FALSE(scene().find("OrvellaFreezeDoll(Clone)")->getInChildren<Freeze_Orvella>()->Broke)
        << "standing on her feet";
    // 1 + 2.85 = 3.85 s, just past the 3.75 s a doll has at this difficulty.
    runFor(2.85);
    EXPECT_FALSE(scene().find("OrvellaFreezeDoll(Clone)"));
}

TEST_F(ControllerKnockOut, AFrozenDollThatFallsOverBreaksOnce) {
    startFirstDay([](SettingsStore& s) { s.writeInt(keys::Orvella, 1); });
    controller()->OrvellaFrozeDeath();
    SceneObject* doll = at("OrvellaFreezeDoll(Clone)/Doll");
    ASSERT_TRUE(doll);
    doll->setRotation(math::fromEuler(vec3(0, 0, 80)));  // tipped over
    ASSERT_GT(runUntil([&] { return doll->get<Freeze_Orvella>()->Broke; }, 3), 0);
    EXPECT_EQ(doll->get<AudioSource>()->oneShots().size(), 1u) << "the frost breaks";
    EXPECT_TRUE(at("OrvellaFreezeDoll(Clone)/Impact")->activeSelf());
    EXPECT_TRUE(doll->children().empty()) << "the pieces are loose";
    // Switched off by hand, so that a second break would show by switching it on again.
    at("OrvellaFreezeDoll(Clone)/Impact")->setActive(false);
    runFor(1);
    EXPECT_FALSE(at("OrvellaFreezeDoll(Clone)/Impact")->activeSelf()) << "it breaks only once";
}

TEST_F(ControllerKnockOut, ACaptureKeepsHerAwayUntilTheNextDay) {
    startFirstDay([](SettingsStore& s) {
        s.writeInt(keys::Orvella, 1);
        s.writeInt(keys::Diff, 4);
    });
    controller()->OrvellaDeath();
    status()->KnockDeath();
    EXPECT_FALSE(controller()->OrvellaKilled);
    // Longer than the 7.5 s she is gone at difficulty 4, so a timer still running would have
    // brought her back by now.
    runFor(8);
    EXPECT_FALSE(orvella()->activeSelf()) << "her timer no longer brings her back";
    ASSERT_GT(runUntil([&] { return orvella()->activeSelf(); }, 25), 0);
    EXPECT_EQ(days()->CurrentDay, 2);
    EXPECT_FALSE(scene().find("OrvellaRagdoll(Clone)")) << "the new day removes the ragdoll";
    EXPECT_FALSE(goneText()->object().activeSelf());
}

}  // namespace
}  // namespace orv::test
