// The small props of the house, played: the secret door, the steel door's
// target plate, the kicked spider-cellar hatch, the guillotine's melon, the
// attic fan's blades, the air vent and the plank's place.
#include "PropsFixture.h"
#include "interaction/FanCollider.h"
#include "interaction/KickHatch.h"
#include "interaction/PushSecretDoorTrigger.h"
#include "interaction/StealDoorHit.h"
#include "player/Collaborators.h"

namespace orv::test {
namespace {

// Works the props of the shipped scene and then checks what moved, what sounds and which objects
// are on or gone. Each test stands the player at a chosen spot and heading, sets the prop off by
// walking, by the door ray and E, or by moving or calling an object directly, and then lets time
// run. Time has to run because triggers, clips and timers advance with the frames. The fixtures
// look up their objects after the base SetUp has made the scene, so that call comes first.
constexpr const char* props = "House/HouseProps/";

struct Props : PropsFixture {
    SceneObject* doorButton() const { return doorRay().Ring.get(); }
};

// ---- the secret door ----

struct SecretDoor : Props {
    // A point in world space, 1.2 above the upper floor: 16.6 + 1.2 = 17.8.
    const vec3 button{13.925f, upper + 1.2f, 1.4f};
    const vec3 byTheDesk{13.0f, upper, 0.6f};  // in the study, clear of the bookcase
    SceneObject* hinge = nullptr;
    Animation* door = nullptr;

    void SetUp() override {
        Props::SetUp();
        hinge = &at(std::string(props) + "UpperProps/SecretDoor/Hinge");
        door = at(std::string(props) + "UpperProps/SecretDoor").get<Animation>();
    }
    // Degrees about the hinge's own Y axis: the tests expect 0 when shut, 10 when ajar and 85 when
    // swung open.
    float opened() const { return hinge->localEulerAngles().y; }
    bool triggerGone() const { return scene().find("TriggerPushDoor") == nullptr; }
};

TEST_F(SecretDoor, TheButtonSetsItAjarAndWalkingInFrontOfItSwingsItOpen) {
    // Heading 90 looks along +x, where the button is; heading 0, used further down, looks along
    // +z.
    standAt(byTheDesk, 90);
    aim(doorRay().object(), button);
    frames(1);
    EXPECT_TRUE(doorButton()->activeSelf()) << "the door button shows for the secret door's button";
    pressOn(button);
    EXPECT_EQ(at(std::string(props) + "UpperProps/SecretButton").getInChildren<Animation>()->isPlaying("secretDoorButton"),
              true);
    // The search takes in inactive objects too, so a button that was merely hidden would fail
    // here.
    EXPECT_TRUE(scene().findIncludingInactive("ButtonSecretDoor") == nullptr) << "the button is used up";
    seconds(1);
    EXPECT_NEAR(opened(), 10, 0.5f) << "ajar, not open";
    EXPECT_FALSE(triggerGone());

    // Walking north along the wall takes the player in front of the bookcase.
    standAt(byTheDesk, 0);
    // A short walk may end before the trigger has reacted, so the next line allows up to a second
    // more.
    walk(0.3);
    ASSERT_TRUE(runUntil([&] { return triggerGone(); }, 1)) << "the push never came";
    EXPECT_TRUE(door->isPlaying("SecretDoorOpen"));
    seconds(1.5);
    EXPECT_NEAR(opened(), 85, 1);
}

// The reverse order of the test above: the player is in the trigger before the button is pressed,
// so the opening cannot depend on a fresh step into it.
TEST_F(SecretDoor, StandingInFrontFirstOpensItTheMomentTheButtonIsPressedAndNeverWithoutIt) {
    standAt(vec3(13.45f, upper, 2.55f), 90);
    seconds(2);
    EXPECT_NEAR(opened(), 0, 0.1f) << "the bookcase does not give without the button";
    EXPECT_FALSE(triggerGone());
    // Shows that the trigger has noticed the player. Without this, the shut door above could
    // merely mean that the spot lies outside the trigger.
    EXPECT_TRUE(scene().find("TriggerPushDoor")->get<PushSecretDoorTrigger>()->IsClose);

    pressOn(button);
    ASSERT_TRUE(runUntil([&] { return triggerGone(); }, 0.5)) << "ajar and the player there: it opens";
    seconds(2);
    EXPECT_NEAR(opened(), 85, 1);
}

// ---- the steel door's target plate ----

struct SteelDoor : Props {
    const vec3 plate{16.9f, cellar + 1.59f, 3.63f};
    const vec3 leafCentre{15.55f, cellar + 1.1f, 3.5f};
    StealDoorHit* hit = nullptr;
    SceneObject* dart = nullptr;

    void SetUp() override {
        Props::SetUp();
        hit = scene().findComponent<StealDoorHit>();
        // Other objects may carry the same tag, so the root's name picks out the one that belongs
        // to the house.
        for (SceneObject* o : scene().findAllWithTag("arrow", true))
            if (o->root()->name() == "HouseItems") dart = o;
        ASSERT_TRUE(hit && dart);
        // Taken off its parent, the dart can be active and moved whatever state that parent is in.
        dart->setParent(nullptr, true);
        dart->setActive(true);
        standAt(vec3(15.55f, cellar, 4.7f), 180);  // in the storage, facing the steel door
    }
    // The dart flies into the plate from the storage side.
    void shootDart() {
        // Starting a metre clear of the plate for two frames makes a second call a new approach
        // and not a continued touch.
        dart->setPosition(plate + vec3(0, 0, 1.0f));
        frames(2);
        for (int i = 0; i < 10; ++i) {
            // Ten steps of 0.1, one a frame: the distance is 0.9 after the first and 0 after the
            // last, so the dart passes through the contact instead of jumping over it.
            dart->setPosition(plate + vec3(0, 0, 1.0f - 0.1f * float(i + 1)));
            frames(1);
        }
    }
    // The door's state is read from the name of the hinge's first child, which goes from
    // StealDoorLocked to StealDoor, then ProcessState while it moves, then StealDoor2.
    std::string leafName() const { return at("House/HouseCellar/CellarDoors/Door_Electric/Hinge").children()[0]->name(); }
};

TEST_F(SteelDoor, ADartInThePlateUnlocksTheDoorOnceAndItOpensLikeAnyDoor) {
    pressOn(leafCentre);
    EXPECT_EQ(leafName(), "StealDoorLocked") << "locked, it only rattles";

    shootDart();
    EXPECT_TRUE(hit->Hit);
    EXPECT_EQ(leafName(), "StealDoor");
    EXPECT_TRUE(hit->Target->isPlaying("skjutPlatta"));
    EXPECT_TRUE(hit->Handle->isPlaying("skjutPlattaDel1"));
    seconds(1);
    // Fatal, because the check after the second dart proves nothing unless both clips have stopped
    // by now.
    ASSERT_FALSE(hit->Target->isPlaying() || hit->Handle->isPlaying());

    // Later darts and shots do nothing.
    shootDart();
    // Asks for the opening by name, without a dart. The call has to find its receiver and return
    // true, yet start neither clip.
    EXPECT_TRUE(collab::call(&hit->object(), "StealDoorHit", "OpenIt"));
    frames(1);
    EXPECT_FALSE(hit->Target->isPlaying() || hit->Handle->isPlaying());

    pressOn(leafCentre);
    EXPECT_EQ(leafName(), "ProcessState");
    seconds(0.6);
    EXPECT_EQ(leafName(), "StealDoor2") << "open, as an ordinary door";
}

// ---- the boarded hatch in the spider cellar ----

TEST_F(Props, TheHatchIsKickedOpenOnceAndItsBoardSlidesTwoMetresAtMost) {
    KickHatch* kick = scene().findComponent<KickHatch>();
    ASSERT_TRUE(kick);
    SceneObject& board = kick->object();
    const float startX = board.position().x;
    std::vector<SceneObject*> planks = scene().findAllNamed("HatchSpiderCellar");
    // Fatal, since the loop over the planks below would pass without checking anything if the list
    // were empty.
    ASSERT_EQ(planks.size(), 2u);

    standAt(vec3(3.55f, spider, 18.0f), 180);  // in the antechamber, facing the flight's foot
    seconds(1);
    EXPECT_FALSE(kick->ISYet) << "not kicked before the player gets there";
    holdStickForward();
    ASSERT_TRUE(runUntil([&] { return kick->ISYet; }, 1)) << "walking up to the hatch kicks it";
    releaseStick();
    EXPECT_TRUE(kick->Kicked);
    EXPECT_TRUE(kick->Trigger->activeSelf()) << "the splinters lie on the floor";
    for (SceneObject* p : planks) {
        // A kinematic body is not moved by forces, so the planks must have been released for the
        // kick to throw them.
        EXPECT_FALSE(p->get<Rigidbody>()->isKinematic);
        EXPECT_GT(p->get<Rigidbody>()->velocity().z, 1) << "the planks fly off into the antechamber";
    }
    float furthest = 0;
    for (int i = 0; i < 6 * 60; ++i) {
        frames(1);
        // Keeps the largest distance of the 360 frames, because a board that overshot and was
        // pulled back would still end at the right place.
        furthest = std::max(furthest, board.position().x - startX);
    }
    EXPECT_FALSE(kick->Kicked);
    EXPECT_LE(furthest, kick->MoveLimit + 1e-3f);
    EXPECT_NEAR(board.position().x - startX, kick->MoveLimit, 1e-3f) << "along the wall, east";

    // Back in again: nothing more happens.
    standAt(vec3(3.55f, spider, 18.0f), 180);
    walk(0.1);
    seconds(1);
    EXPECT_FALSE(kick->Kicked);
    // Measured from the first start position, so a second slide would show as a distance beyond
    // MoveLimit.
    EXPECT_NEAR(board.position().x - startX, kick->MoveLimit, 1e-3f);
}

// ---- the guillotine ----

TEST_F(Props, TheBladeCutsTheMelonWithANoiseAndCutsWithoutOneToo) {
    const std::string g = std::string(props) + "CellarProps/Guillotine";
    Animation* guillotine = at(g).get<Animation>();
    SceneObject& melon = at(g + "/MelonPlace");
    SceneObject& halves = at(g + "/MelonCutPieces");
    SceneObject& cutArea = at(g + "/CutArea");
    // A noise object falls from where it is left until it lands.
    auto noisesAtTheBlock = [&] {
        int n = 0;
        // The distance ignores height, so a noise object still counts while it falls.
        for (SceneObject* o : scene().findAllWithTag("noiseobject"))
            if (horizontalDistance(o->position(), cutArea.position()) < 0.01f) ++n;
        return n;
    };
    struct Case {
        const char* name;
        bool melonPlaced;
    };
    // Both cases share one scene, so each pass first resets what the previous drop changed.
    for (const Case& c : {Case{"a melon under the blade", true}, Case{"nothing under the blade", false}}) {
        SCOPED_TRACE(c.name);
        // Removes noise objects left from before, so that the count starts at zero and the one
        // found later belongs to this drop.
        for (SceneObject* o : scene().findAllWithTag("noiseobject")) scene().destroy(o);
        melon.setActive(c.melonPlaced);  // as the puzzle state places it
        halves.setActive(false);
        cutArea.setActive(true);  // as the guillotine leaves it after each drop
        frames(2);
        EXPECT_EQ(noisesAtTheBlock(), 0);

        guillotine->play("giljotinOn");
        seconds(0.4);
        EXPECT_EQ(noisesAtTheBlock(), 1) << "the cut is heard";
        EXPECT_FALSE(melon.activeSelf());
        // The noise comes in both cases, but the halves may appear only if there was a melon to
        // cut.
        EXPECT_EQ(halves.activeSelf(), c.melonPlaced);
        EXPECT_FALSE(cutArea.activeSelf());
        seconds(3.5);
        EXPECT_FALSE(guillotine->isPlaying());
    }
}

// ---- the attic fan ----

TEST_F(Props, TheFanBladesHurtTheHandAndCanHurtAgainFiveSecondsLater) {
    FanCollider* fan = scene().findComponent<FanCollider>();
    // The fan has to start out ready, or the first press below would be refused like the second.
    ASSERT_TRUE(fan && fan->Interactable);
    const vec3 blades = fan->object().position();
    // The spider's hatch shut first (as a shot on its button does): its corner is safe.
    ASSERT_TRUE(collab::call(scene().findIncludingInactive("SpiderAtticButtonClose"), "AtticSpiderButton", "StopSpider"));
    seconds(1.1);
    standAt(vec3(16.3f, attic, 7.3f), 90);  // in the spider's corner, before the east gable
    EXPECT_FALSE(effects->Hurt);

    pressOn(blades);
    EXPECT_TRUE(effects->Hurt);
    EXPECT_FALSE(fan->Interactable);
    EXPECT_EQ(soundsAtPoint("fan_hit"), 1);
    aim(doorRay().object(), blades);
    frames(1);
    EXPECT_FALSE(doorButton()->activeSelf()) << "no button while the blades cannot hurt";

    seconds(1);
    pressOn(blades);  // refused: the hurt of the first cut ends on time
    // Brings the clock to about 4.5 seconds after the first cut; the three frames taken off stand
    // for those the calls above already used. Had the refused press restarted the timers, only 3.5
    // seconds would have passed and the hand would still hurt.
    seconds(4.5 - 1 - 3 * frameTime);
    EXPECT_FALSE(effects->Hurt);
    EXPECT_FALSE(fan->Interactable);
    // Now about 5.1 seconds after the first cut, just past the five-second pause, but only 4.1
    // after the refused press.
    seconds(0.6);
    EXPECT_TRUE(fan->Interactable);
    pressOn(blades);
    EXPECT_TRUE(effects->Hurt);
    EXPECT_FALSE(fan->Interactable);
}

// ---- the air vent ----

TEST_F(Props, WalkingUnderTheVentSetsItsRotorSpinningOnce) {
    SceneObject& vent = at(std::string(props) + "CellarProps/Vent");
    SceneObject& rotor = at(std::string(props) + "CellarProps/Vent/Vent_Snurra");
    SceneObject& rattle = at(std::string(props) + "CellarProps/Vent/VentSound");
    ASSERT_TRUE(scene().find("VentSnurraTrigger"));
    standAt(vec3(9.9f, cellar, 8.9f), 90);  // in the boiler room by its door, facing the east wall
    // A second of standing still shows that the spot lies outside the trigger, so the walk is what
    // sets the vent off.
    seconds(1);
    EXPECT_FALSE(vent.get<Animation>()->isPlaying());
    EXPECT_FALSE(rattle.activeSelf());

    walk(0.25);
    EXPECT_TRUE(vent.get<Animation>()->isPlaying("VentSnurra"));
    EXPECT_TRUE(rattle.activeSelf());
    EXPECT_TRUE(rattle.get<AudioSource>()->isPlaying());
    EXPECT_EQ(scene().find("VentSnurraTrigger"), nullptr) << "it goes once set off";
    const quat before = rotor.localRotation();
    frames(20);
    // The inverse of the old rotation times the new one is the turn between them, and its angle is
    // the same whichever axis the rotor uses.
    EXPECT_GT(glm::degrees(glm::angle(glm::inverse(before) * rotor.localRotation())), 20) << "the rotor turns";
}

// ---- the plank over the broken attic floor ----

TEST_F(Props, ThePlanksPlaceLightsUpOnlyWhileThePlayerStandsByItWithThePlank) {
    SceneObject& highlight = at(std::string(props) + "AtticProps/_Highlight-Plank");
    const vec3 backInTheAttic(10.9f, attic, 5.7f);
    struct Case {
        const char* name;
        bool holdingPlank;
    };
    // The order matters: the second case starts with the plank still in the hand and has to get
    // rid of it first.
    for (const Case& c : {Case{"with the plank", true}, Case{"empty-handed", false}}) {
        SCOPED_TRACE(c.name);
        // Faces west, away from the plank's place, because take() holds the item 1.5 ahead of the
        // view.
        standAt(backInTheAttic, 270);
        if (c.holdingPlank) take("plankawalk");
        else pickRay().CheckItemDropping();
        // Fatal, since the highlight checks mean nothing if the hand is not in the state the case
        // names.
        ASSERT_EQ(pickRay().H_PL->activeSelf(), c.holdingPlank);
        standAt(backInTheAttic, 90);
        EXPECT_FALSE(highlight.activeSelf());
        walk(0.2);
        seconds(0.5);
        EXPECT_EQ(highlight.activeSelf(), c.holdingPlank);
        standAt(backInTheAttic, 90);
        // Moving the player does not hide the highlight at once; the frames let the prop notice
        // that they have left.
        frames(2);
        EXPECT_FALSE(highlight.activeSelf()) << "hidden once the player leaves";
    }
}

}  // namespace
}  // namespace orv::test
