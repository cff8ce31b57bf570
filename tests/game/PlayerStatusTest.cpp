// The capture and death variants of the player status on the real
// templates, with a stand-in for the player and the things around it.
#include <fstream>
#include <sstream>

#include "GameFlowWorld.h"
#include "enemies/AI_Orvella.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/SettingsKeys.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "player/CrouchHolder.h"
#include "player/FallingHolder.h"
#include "player/MobileFPS.h"
#include "player/ScreenEffects.h"

namespace orv::test {
namespace {

// The game scene with stand-ins for what other parts of the game will bring.
const std::string kSceneWithPlayer = "{\"objects\": [" + kGameObjects + R"(,
  {"name": "E1"}, {"name": "E2"},
  {"name": "MomView", "active": false}, {"name": "Teddy", "active": false},
  {"name": "Templates", "active": false, "children": [{"name": "Ragdoll"}]},
  {"name": "RagdollSpot", "position": [1, 16.6, 9]}, {"name": "RagdollSpot2", "position": [3, 16.6, 9]},
  {"name": "Killer", "position": [5, 18, 10.4]}
]})";

class Capture : public GameFlowTest {
protected:
    SceneObject* player() { return at("Player"); }
    Camera* camera() { return at("Player/CamPivot/HeadBob/Camera")->get<Camera>(); }
    float blackAlpha() { return at("GameFlow/Overlay/BlackScreen")->get<Image>()->color.w; }

    // The scene with the stand-ins wired in, run to the player's first free play.
    void startFree() {
        start(kSceneWithPlayer);
        PlayerStatus* s = status();
        s->E1 = at("E1");
        s->E2 = at("E2");
        s->MomPlayer = at("MomView");
        s->TeddyHand = at("Teddy");
        // The template lies under an inactive parent and is not on show itself; a death puts a
        // copy named "Ragdoll(Clone)" into the scene.
        s->RagdollPlayer.object = at("Templates/Ragdoll");
        s->SpawnRagdollPos = at("RagdollSpot");
        s->SpawnRagdollPos2 = at("RagdollSpot2");
        // The player object is inactive during the wake-up, so its turning active marks the start
        // of free play.
        ASSERT_GT(runUntil([&] { return player()->activeSelf(); }), 0);
    }
};

TEST_F(Capture, EveryVariantEndsInTheNextDay) {
    // The two bed captures differ from the deaths in more than length: they do not set Killed and
    // leave no ragdoll.
    struct Variant {
        const char* name;
        void (PlayerStatus::*call)();
        double toNextDay;     // seconds from the call to StartNew
        bool killed;          // a death (not a capture in a bed)
        const char* ragdoll;  // where the ragdoll lies, or null
        bool momView;
    } table[] = {
        {"NormalDeath", &PlayerStatus::NormalDeath, 5, true, "RagdollSpot", false},
        {"KnockDeath", &PlayerStatus::KnockDeath, 5, true, "RagdollSpot2", false},
        {"MomDeath", &PlayerStatus::MomDeath, 9, true, nullptr, true},
        {"OrvellaCaughtYouBed", &PlayerStatus::OrvellaCaughtYouBed, 5.61, false, nullptr, false},
        {"GrandpaCaughtYouBed", &PlayerStatus::GrandpaCaughtYouBed, 6.11, false, nullptr, false},
    };
    for (const Variant& v : table) {
        SCOPED_TRACE(v.name);
        startFree();
        PlayerStatus* s = status();
        // Set before the call, so that the check further down sees a death clear them.
        s->InBed2 = s->HidingUnderThings = s->InCar = true;
        (s->*v.call)();
        // No frame has run since the call, so this is the exact moment the sequence began.
        const double called = world->time.time;
        EXPECT_EQ(s->Killed, v.killed);
        EXPECT_EQ(active("MomView"), v.momView);
        if (v.killed) {
            for (const char* hidden : {"Player", "Player/PlayerControls", "GameFlow/Messages", "E1", "E2"})
                EXPECT_FALSE(active(hidden)) << hidden;
            EXPECT_TRUE(active("GameFlow/PauseManager")) << "the pause stays open during a death";
            EXPECT_FALSE(s->InBed2 || s->HidingUnderThings || s->InCar) << "a death takes the player out of hiding";
        } else {
            EXPECT_TRUE(s->IsJumpscared);
        }
        SceneObject* ragdoll = scene().find("Ragdoll(Clone)");
        // Compares presence with presence, so a ragdoll that should not be there fails as well as
        // a missing one.
        EXPECT_EQ(ragdoll != nullptr, v.ragdoll != nullptr);
        // A mismatch is already reported above; this guard only keeps the comparison from
        // following a null pointer.
        if (ragdoll && v.ragdoll) {
            EXPECT_EQ(ragdoll->position(), at(v.ragdoll)->position());
        }

        const double next = runUntil([&] { return days()->CurrentDay == 2; }, 12);
        // A frame and a half of slack, because the day can change only on a frame and so up to one
        // frame late.
        EXPECT_NEAR(next - called, v.toNextDay, 1.5 / 60);
        EXPECT_EQ(blackAlpha(), 1) << "the screen is black when the day changes";
        EXPECT_FALSE(s->Killed);
        EXPECT_FALSE(s->IsJumpscared);
        EXPECT_FALSE(s->LookAtOrvella || s->LookAtGrandpa);
        // The next day puts the player back where every day begins.
        ASSERT_GT(runUntil([&] { return player()->activeSelf(); }, 20), 0);
        EXPECT_EQ(player()->position(), at("House/HouseMarkers/Places/PositionPlayerBack")->position());
    }
}

// Each kind of second call would leave its own trace: MomDeath the mom view, OrvellaCaughtYou a
// look-at flag, and NormalDeath or KnockDeath another ragdoll.
TEST_F(Capture, ASecondCallDuringADeathDoesNothing) {
    struct Second {
        const char* name;
        void (PlayerStatus::*call)();
    } table[] = {{"NormalDeath", &PlayerStatus::NormalDeath},       {"KnockDeath", &PlayerStatus::KnockDeath},
                 {"MomDeath", &PlayerStatus::MomDeath},             {"OrvellaCaughtYou", &PlayerStatus::OrvellaCaughtYou},
                 {"GrandpaCaughtYouBed", &PlayerStatus::GrandpaCaughtYouBed}};
    for (const Second& second : table) {
        SCOPED_TRACE(second.name);
        startFree();
        status()->KnockDeath();
        runFor(1);
        (status()->*second.call)();
        EXPECT_FALSE(active("MomView"));
        EXPECT_FALSE(status()->LookAtOrvella || status()->LookAtGrandpa);
        // Long enough for the first death and for any second sequence, the longest of which takes
        // 9 s, to have run out.
        runFor(30);
        EXPECT_EQ(days()->CurrentDay, 2) << "one death, one day";
        EXPECT_EQ(scene().findAllNamed("Ragdoll(Clone)").size(), 1u);
    }
}

TEST_F(Capture, ACatchAloneStopsThePlayerUntilTheSmack) {
    startFree();
    status()->OrvellaCaughtYou();
    EXPECT_TRUE(status()->IsJumpscared);
    EXPECT_TRUE(status()->LookAtOrvella);
    EXPECT_FALSE(status()->Killed);
    // Unlike a death, which leaves the pause open, a catch closes it.
    EXPECT_FALSE(active("GameFlow/PauseManager"));
    // Longer than any of the timed sequences, so a catch that started one would have changed the
    // day by now.
    runFor(30);
    EXPECT_EQ(days()->CurrentDay, 1);
    EXPECT_TRUE(status()->IsJumpscared);

    // The player is still jumpscared here, so that flag must not block a death; only a death
    // already under way does.
    status()->KnockDeath();  // the enemy's smack
    EXPECT_GT(runUntil([&] { return days()->CurrentDay == 2; }, 6), 0);
    EXPECT_FALSE(status()->LookAtOrvella);
    EXPECT_FALSE(status()->IsJumpscared);
}

// The bed capture is no death, so an ordinary death still runs during it;
// both sequences end in StartNew, and only the first starts a day.
TEST_F(Capture, ADeathDuringABedCaptureRunsButStartsNoSecondDay) {
    startFree();
    status()->GrandpaCaughtYouBed();
    // The death starts at 1 s and takes 5 s, so it ends at 6 s, just before the bed capture's 6.11
    // s. The two StartNew calls come about a tenth of a second apart, and the 9 s run here covers
    // both.
    runFor(1);
    status()->NormalDeath();
    EXPECT_TRUE(status()->Killed);
    runFor(8);
    EXPECT_FALSE(status()->Killed) << "the death sequence ran to its end";
    EXPECT_EQ(days()->CurrentDay, 2);
}

// HidingFromMom is cleared twice, in the call itself and again when the day changes, which is why
// it is set a second time in between. The other two flags have to outlive the sequence.
TEST_F(Capture, TheMomDeathKeepsTheLookAndClearsItsOwnHiding) {
    startFree();
    status()->LookAtOrvella = true;
    status()->HidingFromMom = true;
    status()->MomDeath();
    EXPECT_FALSE(status()->HidingFromMom);
    status()->HidingUnderThings = true;  // set by a hiding place during the sequence
    status()->HidingFromMom = true;
    ASSERT_GT(runUntil([&] { return days()->CurrentDay == 2; }, 10), 0);
    EXPECT_TRUE(status()->LookAtOrvella) << "the short reset leaves the look-at flags";
    EXPECT_TRUE(status()->HidingUnderThings);
    EXPECT_FALSE(status()->HidingFromMom);
    EXPECT_FALSE(status()->Killed);
}

TEST_F(Capture, TheCameraTurnsToTheKillerAndTheViewNarrows) {
    struct Case {
        bool PlayerStatus::*flag;
        Ref<SceneObject> PlayerStatus::*look;
        bool narrows;
    } table[] = {{&PlayerStatus::LookAtGrandpa, &PlayerStatus::GrandpaPLook, true},
                 {&PlayerStatus::LookAtOrvella, &PlayerStatus::OrvellaPLook, true},
                 {&PlayerStatus::LookAtSpider, &PlayerStatus::SpiderPLook, false}};
    for (const Case& c : table) {
        startFree();
        SceneObject* pivot = at("Player/CamPivot");
        SceneObject* killer = at("Killer");
        status()->*c.look = killer;
        // Measured afresh on each call, because the pivot turns between the checks.
        auto angleToKiller = [&] { return math::angle(pivot->forward(), killer->position() - pivot->position()); };
        const float before = angleToKiller();
        // If the player already faced the killer, the small angle asked for below would prove
        // nothing.
        ASSERT_GT(before, 10);
        runFor(0.05);  // the camera takes the stored field of view as it starts
        const float view = camera()->fieldOfView;
        EXPECT_EQ(view, 60) << "the stored field of view: a fresh store reads FOV 0";
        status()->*c.flag = true;
        runFor(1);
        EXPECT_LT(angleToKiller(), 0.5f);
        // The view narrows by 4 degrees a second, so one second takes 60 to 56. The spider turns
        // the camera but leaves the view alone.
        EXPECT_NEAR(camera()->fieldOfView, c.narrows ? view - 4 : view, 0.1);
        // At that rate 7 s would take 60 down to 32, so the 50 expected below can only come from
        // the limit, which is reached after 2.5 s.
        runFor(6);
        EXPECT_NEAR(camera()->fieldOfView, c.narrows ? 50 : view, 0.1) << "down to MaxFOV, no further";
        // The next day's field of view comes back from the settings.
        status()->*c.flag = false;
        // The reset counts at once, without a frame. The flag is dropped first so that no look-at
        // is left to narrow the view again.
        days()->CamFOVReset();
        EXPECT_EQ(camera()->fieldOfView, 60) << "a fresh store reads FOV 0";
    }
}

// In the game scene as shipped, Orvella's catch turns the view to her face.
TEST_F(Capture, OrvellasCatchTurnsTheViewToHerFace) {
    std::ifstream file(std::filesystem::path(ORVELLA_DATA_ROOT) / "scenes" / "Scene.json");
    std::stringstream shipped;
    shipped << file.rdbuf();
    start(shipped.str(), [](SettingsStore& s) { s.writeInt(keys::Orvella, 1); });
    ASSERT_GT(runUntil([&] { return player()->activeSelf(); }), 0);
    // She stands still beside the player.
    SceneObject* orvella = at("OrvellaParent");
    orvella->setActive(true);
    // No frame runs between waking her and switching off her brain and her agent, so she can
    // neither walk off nor start a catch of her own.
    orvella->get<AI_Orvella>()->setEnabled(false);
    orvella->get<NavMeshAgent>()->setEnabled(false);
    // Two units to the side puts her well out of the player's view, as the starting angle of over
    // 30 degrees confirms.
    orvella->setPosition(player()->position() + vec3(2, 0, 0));
    SceneObject* pivot = at("Player/CamPivot");
    SceneObject* face = at("OrvellaParent/Model/Head");
    auto angleToHer = [&] { return math::angle(pivot->forward(), face->position() - pivot->position()); };
    ASSERT_GT(angleToHer(), 30);

    status()->OrvellaCaughtYou();
    runFor(0.5);
    EXPECT_LT(angleToHer(), 1);
}

TEST_F(Capture, ACaptureStopsThePlayerAndTheNextDayPutsItRight) {
    startFree();
    auto* fps = player()->get<MobileFPS>();
    auto* crouch = player()->get<CrouchHolder>();
    auto* fall = player()->get<FallingHolder>();
    auto* cc = player()->get<CharacterController>();
    auto* effects = at("ScreenEffects")->get<ScreenEffects>();
    SceneObject* pivot = at("Player/CamPivot");
    SceneObject* feet = at("Player/GroundCheck");
    // The standing shape is noted before anything is changed, as the measure for the morning
    // after.
    const vec3 center = cc->center, pivotAt = pivot->localPosition(), feetAt = feet->localPosition();
    const float height = cc->height;

    // The call alone takes away movement and crouching; no frame runs before the checks.
    status()->GrandpaCaughtYou();
    EXPECT_FALSE(fps->isAllowedToMove);
    EXPECT_FALSE(fps->AbleToMove);
    EXPECT_TRUE(crouch->Disabled);

    // What a day can leave behind: a crouch, a web, a fall, blood, a held stick.
    crouch->IsCrouched = crouch->isCrouching = true;
    crouch->Starter = false;
    fps->InWeb = fps->IsCrouched = true;
    fps->rotationX = 30;
    cc->center = vec3(0, 0.6f, 0);
    cc->height = 1.2f;
    pivot->setLocalPosition(vec3(0, 0.9f, 0));
    feet->setLocalPosition(vec3(0, 0.3f, 0));
    effects->Hurt = true;
    effects->Blood = 0.8f;
    fall->FallDurationHold = 3;
    fall->DeathFall = true;
    // A direction still held on the stick when the controls vanish would otherwise send the player
    // walking the next day.
    fps->movementJoystick->InputDirection = vec3(1, 0, 0);

    status()->KnockDeath();
    EXPECT_TRUE(active("ScreenEffects/BloodScreenHit"));
    // The clean-up comes in two stages. The fall, the stick and the camera are right by the time
    // the day changes; the body, the crouch and the screen effects by the time the bed rig
    // appears.
    ASSERT_GT(runUntil([&] { return days()->CurrentDay == 2; }, 6), 0);
    EXPECT_EQ(fall->FallDurationHold, 1);
    EXPECT_FALSE(fall->DeathFall);
    EXPECT_EQ(fps->movementJoystick->InputDirection, vec3(0));
    EXPECT_TRUE(camera()->useOcclusionCulling);

    ASSERT_GT(runUntil([&] { return active("GameFlow/BedRig"); }, 3), 0);
    // The collider, the pivot and the feet have to come back together: a full-height collider with
    // a crouched camera or ground check would put the view or the floor test in the wrong place.
    EXPECT_EQ(cc->center, center);
    EXPECT_EQ(cc->height, height);
    EXPECT_EQ(pivot->localPosition(), pivotAt);
    EXPECT_EQ(feet->localPosition(), feetAt);
    EXPECT_FALSE(crouch->IsCrouched || crouch->isCrouching || crouch->Disabled);
    EXPECT_TRUE(crouch->Starter);
    EXPECT_FALSE(fps->InWeb || fps->IsCrouched);
    // Movement is already allowed while the wake-up plays, but the controls are still hidden at
    // this point.
    EXPECT_TRUE(fps->isAllowedToMove && fps->AbleToMove);
    EXPECT_EQ(fps->rotationX, 0);
    EXPECT_FALSE(effects->Hurt);
    EXPECT_EQ(effects->Blood, 0);
    EXPECT_FALSE(active("ScreenEffects/BloodScreenHit"));
    EXPECT_FALSE(active("Player/PlayerControls"));
}

TEST_F(Capture, TheScaredLookAndTheBite) {
    startFree();
    auto* effects = at("ScreenEffects")->get<ScreenEffects>();
    status()->DamageSpider();
    EXPECT_TRUE(active("ScreenEffects/BloodBitenScreen"));
    status()->MomDeath();
    EXPECT_TRUE(effects->NormalSee) << "the mom spider's death keeps the scared look";
    ASSERT_GT(runUntil([&] { return days()->CurrentDay == 2; }, 10), 0);
    // The scared look and the bite outlast the death itself and are gone once the day has changed.
    EXPECT_FALSE(effects->NormalSee);
    EXPECT_FALSE(active("ScreenEffects/BloodBitenScreen"));
    // Set by hand, because the morning has just cleared it and the next check needs something to
    // clear. An ordinary death drops the look within the call.
    effects->NormalSee = true;
    status()->NormalDeath();
    EXPECT_FALSE(effects->NormalSee);
}

TEST_F(Capture, HasTeddyFollowsTheHand) {
    startFree();
    EXPECT_FALSE(status()->HasTeddy);
    at("Teddy")->setActive(true);
    // The flag follows the hand's active state from frame to frame, so it needs a frame after each
    // change.
    frame();
    EXPECT_TRUE(status()->HasTeddy);
    at("Teddy")->setActive(false);
    frame();
    EXPECT_FALSE(status()->HasTeddy);
}

TEST_F(Capture, AHurtingFallIsHeardWhereThePlayerIs) {
    startFree();
    status()->DamageFeet();
    // The sound has an object of its own, apart from the player, so its place has to be checked
    // separately. It is looked up straight after the call, before it can finish playing.
    SceneObject* sound = scene().find("One shot audio");
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->position(), player()->position());
    // The clip is read from the voice that plays it, so this shows what is really heard.
    EXPECT_EQ(sound->get<AudioSource>()->mainVoice()->clip->name, "thud");
}

}  // namespace
}  // namespace orv::test
