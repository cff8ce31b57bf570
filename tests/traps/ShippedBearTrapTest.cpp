// Bear traps in the shipped game: laid by Orvella, landing and arming on the
// floor, catching the player who walks into one in the upper hall, the ring
// that frees them, snapping on a dropped item or a shot, and going away
// untouched or at the next morning.
#include "enemies/AI_Orvella.h"
#include "enemies/EnemyController.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Graphic.h"
#include "game/PlayerStatus.h"
#include "interaction/HoldUI_Trap.h"
#include "interaction/PickRay.h"
#include "player/Collaborators.h"
#include "player/ShippedGame.h"
#include "traps/BearTrapLogic.h"
#include "traps/RayRemoveTraps.h"

namespace orv::test {
namespace {

constexpr float kUpper = 16.6f;
const vec3 kHallNorth{9.25f, kUpper, 9.6f};  // the upper hall, on plain boards
const vec3 kTrapSpot{9.25f, kUpper + 0.1f, 8.0f};

struct ShippedBearTraps : ShippedGame {
    Scene& scene() { return *world->scene(); }
    AI_Orvella* orvella() { return scene().findIncludingInactive("OrvellaParent")->get<AI_Orvella>(); }
    RayRemoveTraps* remover() { return scene().findIncludingInactive("RemoveBearRay")->get<RayRemoveTraps>(); }
    SceneObject* button() { return scene().findPath("Player/PlayerControls/RemoveTrapButton"); }
    Image* ring() { return scene().findPath("Player/PlayerControls/RemoveTrapButton/RemoveRing")->get<Image>(); }

    // A trap as Orvella puts one down, left to fall and land.
    BearTrapLogic* layTrap(vec3 at, bool nightmare = false) {
        AI_Orvella* ai = orvella();
        SceneObject* trap = scene().instantiate(nightmare ? ai->BearTrapNM : ai->BearTrap, at, quat(1, 0, 0, 0));
        seconds(1);
        return trap->get<BearTrapLogic>();
    }
    // Walks south down the hall until the trap holds the player.
    bool walkIntoTrap() {
        standAt(kHallNorth, 180);
        holdStickForward();
        const bool caught = runUntil([&] { return remover()->Trapped; }, 4);
        seconds(0.5);
        releaseStick();
        return caught;
    }
    void lookDown() { fps->TurnBy(vec2(0, -75)); frames(2); }
    // A finger on the hold button, kept down until lifted.
    void pressButton() {
        const vec2 c = centreOf("Player/PlayerControls/RemoveTrapButton");
        frameWith([&](Input& in) { in.touchBegin(7, c); });
    }
    void liftButton() {
        const vec2 c = centreOf("Player/PlayerControls/RemoveTrapButton");
        frameWith([&](Input& in) { in.touchEnd(7, c); });
    }
    // A noise object for Orvella lies at the trap (a new one replaces the old).
    bool noiseAt(const BearTrapLogic& trap) {
        SceneObject* noise = scene().findWithTag("noiseobject");
        return noise && horizontalDistance(noise->position(), trap.object().position()) < 0.5f;
    }
};

struct ShippedOrvellaTraps : ShippedBearTraps {
    void configure(SettingsStore& s) override { s.writeInt("Orvella", 1); }
};

// What she lays falls from behind her onto the floor and arms there: it
// takes the tag the enemies count only on landing, and the nightmare trap
// then twitches.
TEST_F(ShippedOrvellaTraps, ATrapSheLaysLandsAndArms) {
    for (int nightmare : {0, 1}) {
        SCOPED_TRACE(nightmare);
        world->settings().writeInt("Textures", nightmare);
        AI_Orvella* ai = orvella();
        ASSERT_TRUE(ai->object().activeInHierarchy()) << "she came in on day 1";
        const char* clone = nightmare ? "BearTrapNM(Clone)" : "BearTrap(Clone)";
        ai->PlacingTrap = true;
        ASSERT_TRUE(runUntil([&] { return scene().find(clone) != nullptr; }, ai->TimerMaxTrap + 0.1));
        SceneObject* trap = scene().find(clone);
        auto* logic = trap->get<BearTrapLogic>();
        EXPECT_FALSE(logic->Placed) << "put down above the floor";
        EXPECT_FALSE(trap->compareTag("BearTrapActivated"));
        EXPECT_LT(glm::distance(trap->position(), ai->PointTrap->position()), 0.15f) << "put down behind her";
        const float floor = ai->object().position().y + 0.15f;  // her origin is 15 cm under the floor
        ASSERT_TRUE(runUntil([&] { return logic->Placed; }, 2)) << "it lands";
        EXPECT_TRUE(trap->compareTag("BearTrapActivated"));
        EXPECT_NEAR(trap->position().y, floor, 0.15f);
        EXPECT_FALSE(logic->TrappedPlayer);
        EXPECT_EQ(trap->get<Animation>()->isPlaying("BeartrapLive"), nightmare == 1);
        scene().destroy(trap);
        frames(1);
    }
}

// Walked into in clear view, the trap holds the player: blood, a noise, the
// leg in the jaws, no walking but looking about. Looking down at it shows the
// button; a hold let go early starts the ring over, a full 5 s frees them.
TEST_F(ShippedBearTraps, ThePlayerWhoStepsInIsHeldUntilTheRingIsFull) {
    BearTrapLogic* trap = layTrap(kTrapSpot);
    ASSERT_TRUE(trap->Placed);
    ASSERT_FALSE(noiseAt(*trap));
    ASSERT_TRUE(walkIntoTrap());
    EXPECT_TRUE(trap->TrappedPlayer);
    EXPECT_FALSE(fps->AbleToMove);
    EXPECT_EQ(effects->Blood, 1);
    EXPECT_TRUE(effects->Hurt);
    EXPECT_TRUE(noiseAt(*trap)) << "the snap calls the enemies";
    EXPECT_TRUE(trap->CaughtLeg->activeSelf());
    EXPECT_LT(horizontalDistance(position(), trap->object().position()), 0.8f);

    const vec3 held = position();
    holdStickForward();
    seconds(1);
    releaseStick();
    EXPECT_LT(horizontalDistance(position(), held), 0.02f) << "the stick walks nowhere";
    EXPECT_FALSE(button()->activeSelf()) << "no button while the trap is out of view";

    lookDown();
    EXPECT_TRUE(button()->activeSelf());
    pressButton();
    seconds(2);
    EXPECT_NEAR(remover()->ValueClock, 0.4f, 0.02f);
    EXPECT_NEAR(ring()->fillAmount, remover()->ValueClock, 0.01f);
    liftButton();
    frames(1);
    EXPECT_EQ(remover()->ValueClock, 0) << "let go early, the ring starts over";
    EXPECT_TRUE(remover()->Trapped);

    pressButton();
    seconds(4.9);
    EXPECT_TRUE(remover()->Trapped) << "not yet five seconds";
    seconds(0.2);
    liftButton();
    frames(2);
    EXPECT_FALSE(remover()->Trapped);
    EXPECT_TRUE(fps->AbleToMove);
    EXPECT_FALSE(effects->Hurt);
    EXPECT_TRUE(scene().findAllWithTag("BearTrapActivated").empty()) << "the trap came apart";
    EXPECT_FALSE(button()->activeSelf());
    fps->TurnBy(vec2(0, 75));
    holdStickForward();
    seconds(0.5);
    releaseStick();
    EXPECT_GT(horizontalDistance(position(), held), 0.5f) << "free to walk";
}

// With the view down on it, Space drops the held item into the trap, and a
// shot (the weapons call ShootGun) snaps it the same way: no harm done, a
// noise, gone 10 s later, and a trap that has snapped never catches.
TEST_F(ShippedBearTraps, AnItemOrAShotSnapsItHarmlessly) {
    for (bool shot : {false, true}) {
        SCOPED_TRACE(shot ? "shot" : "item");
        standAt(kHallNorth, 180);
        BearTrapLogic* trap = nullptr;
        if (shot) {
            trap = layTrap(kTrapSpot + vec3(0, 0, -2));  // clear of the book the player kicked along
            ASSERT_FALSE(trap->TrappedPlayer);
            EXPECT_TRUE(collab::call(&trap->object(), "BearTrapLogic", "ShootGun"));
            frames(1);
        } else {
            SceneObject* book = nullptr;
            for (SceneObject* o : scene().findAllWithTag("book", true))
                if (o->activeInHierarchy()) book = o;
            ASSERT_TRUE(book);
            book->setParent(nullptr, true);
            PickRay* pick = scene().findComponent<PickRay>();
            book->setPosition(pick->object().position() + pick->object().forward() * 1.2f);
            frames(1);
            tapKey("E");
            ASSERT_TRUE(pick->H_BO->activeSelf()) << "the book is in hand";
            lookDown();
            const vec3 below = pick->DropP->position();
            trap = layTrap(vec3(below.x, kUpper + 0.1f, below.z));
            ASSERT_TRUE(trap->Placed);
            tapKey("Space");
            ASSERT_TRUE(runUntil([&] { return trap->TrappedPlayer; }, 2)) << "the book falls into it";
            fps->TurnBy(vec2(0, 75));
        }
        EXPECT_TRUE(trap->TrappedPlayer);
        EXPECT_FALSE(remover()->Trapped);
        EXPECT_TRUE(fps->AbleToMove);
        EXPECT_EQ(effects->Blood, 0);
        EXPECT_TRUE(noiseAt(*trap));
        SceneObject* trapObject = &trap->object();
        const vec3 at = trapObject->position();
        // Walking over the shut trap catches nobody.
        player->setPosition(at + vec3(0, 0.05f, 1.2f));
        holdStickForward();
        seconds(0.8);
        releaseStick();
        EXPECT_FALSE(remover()->Trapped);
        EXPECT_TRUE(fps->AbleToMove);
        seconds(8.5);
        EXPECT_EQ(scene().findAllNamed("BearTrap(Clone)").size(), 1u) << "still there before 10 s";
        seconds(1);
        EXPECT_TRUE(scene().findAllNamed("BearTrap(Clone)").empty()) << "gone 10 s after the snap";
    }
}

// An armed trap nobody touches goes after 90 s.
TEST_F(ShippedBearTraps, AnUntouchedTrapGoesAfterNinetySeconds) {
    layTrap(kTrapSpot);
    seconds(87.5);
    EXPECT_EQ(scene().findAllWithTag("BearTrapActivated").size(), 1u);
    seconds(2);
    EXPECT_TRUE(scene().findAllWithTag("BearTrapActivated").empty());
}

// Caught in one trap with another lying about, the player dies: the next
// morning has no traps and a player who walks.
TEST_F(ShippedBearTraps, TheNewDayTakesEveryTrapAndFreesThePlayer) {
    layTrap(kTrapSpot + vec3(0, 0, -4));
    layTrap(kTrapSpot);
    ASSERT_TRUE(walkIntoTrap());
    ASSERT_EQ(scene().findAllWithTag("BearTrapActivated").size(), 2u);
    scene().findComponent<PlayerStatus>(true)->NormalDeath();
    ASSERT_TRUE(runUntil([&] { return days->CurrentDay == 2 && player->activeInHierarchy(); }, 40));
    EXPECT_TRUE(scene().findAllWithTag("BearTrapActivated").empty());
    EXPECT_FALSE(remover()->Trapped);
    EXPECT_TRUE(fps->AbleToMove);
    EXPECT_FALSE(effects->Hurt);
    EXPECT_EQ(effects->Blood, 0);
}

// Held by a trap beside the head of the stairs, the player cannot step back
// from Orvella coming up the flight: the stairwell hides them from her till
// she has walked right into them. From there, her eyes in the player's body,
// she still catches them (a bot's game stood still for good here).
TEST_F(ShippedOrvellaTraps, SheCatchesAPlayerSheHasWalkedInto) {
    const vec3 besideHeadOfStairs{10.25f, kUpper + 0.1f, 11.2f};
    BearTrapLogic* trap = layTrap(besideHeadOfStairs);
    ASSERT_TRUE(trap->Placed);
    standAt(besideHeadOfStairs - vec3(1.3f, 0.1f, 0), 90);
    holdStickForward();
    ASSERT_TRUE(runUntil([&] { return remover()->Trapped; }, 4)) << "the player never walked into the trap";
    releaseStick();

    AI_Orvella* ai = orvella();
    SceneObject& her = ai->object();
    ai->Agent->setEnabled(false);
    her.setPosition(position() + vec3(0.22f, -0.1f, 0.2f));
    ai->Agent->setEnabled(true);
    ai->ChaseAction();  // as her proximity ray starts one
    PlayerStatus* status = scene().findComponent<PlayerStatus>(true);
    EXPECT_TRUE(runUntil([&] { return status->IsJumpscared; }, 20))
        << "she stands at " << her.position().x << ", " << her.position().y << ", " << her.position().z
        << " without a catch";
}

}  // namespace
}  // namespace orv::test
