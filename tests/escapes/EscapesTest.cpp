// The ways out, on the shipped game scene: what each route pays, what it
// records, how long its closing scene runs and where it ends.
#include "enemies/EnemyController.h"
#include "escapes/Escapes.h"
#include "game/PlayerStatus.h"
#include "player/ShippedGame.h"

namespace orv::test {
namespace {

struct EscapeRoutes : ShippedGame {
    Escapes* escapes() { return world->scene()->findComponent<Escapes>(true); }
    PlayerStatus* status() { return world->scene()->findComponent<PlayerStatus>(true); }
    SettingsStore& store() { return world->settings(); }
    void set(int diff, int orvella, int grandpa) {
        store().writeInt("Diff", diff);
        store().writeInt("Orvella", orvella);
        store().writeInt("Grandpa", grandpa);
    }
    // Seconds from now until the game asks for another scene, or -1.
    double untilSceneLoad(double limit) {
        const std::string here = world->scene()->name();
        double start = world->time.time;
        if (!runUntil([&] { return !world->pendingScene().empty() || world->scene()->name() != here; }, limit))
            return -1;
        return world->time.time - start;
    }
};

// Coins by difficulty and by who takes part; the balance is a float and keeps its halves.
TEST_F(EscapeRoutes, TheRewardFollowsDifficultyAndEnemies) {
    struct Case {
        int diff, orvella, grandpa;
        float paid;
    } cases[] = {
        {0, 0, 0, 1},   {0, 1, 0, 2},   {0, 1, 1, 2},   {1, 0, 0, 1.5f}, {1, 1, 0, 3},   {1, 0, 2, 3},
        {2, 0, 0, 2},   {2, 1, 1, 4},   {3, 0, 0, 0},   {3, 1, 0, 5},    {3, 1, 1, 6.5f}, {3, 0, 2, 6.5f},
        {3, 0, 1, 5},   {4, 1, 0, 7},   {4, 1, 2, 8.5f}, {4, 0, 0, 0},   {7, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Diff " << c.diff << ", Orvella " << c.orvella << ", Grandpa " << c.grandpa);
        set(c.diff, c.orvella, c.grandpa);
        store().writeFloat("Coins", 0.25f);
        escapes()->EscapeCoinsEarn();
        EXPECT_FLOAT_EQ(store().readFloat("Coins"), 0.25f + c.paid);
    }
}

// Each route freezes the player at once and ends in its scene after its
// closing scene's exact time; the door's in the ending scene, with no
// closing display of its own.
TEST_F(EscapeRoutes, EachRouteEndsInItsSceneOnTime) {
    struct Case {
        void (Escapes::*route)();
        const char* scene;
        double seconds;
        double theEndShown;  // -1: none
    } cases[] = {
        {&Escapes::EscapeDoor, "EndScene", 5, -1},
        {&Escapes::EscapeCar, "Menu", 17.5, 11.5},
        {&Escapes::EscapeCellar, "Menu", 23.3, 17.3},
        {&Escapes::EscapeRobo, "Menu", 26.3, 20.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        SetUp();
        set(1, 0, 0);
        Escapes* e = escapes();
        SceneObject* theEnd = e->TheEndT.get();
        ASSERT_TRUE(theEnd);
        const double start = world->time.time;
        (e->*c.route)();
        EXPECT_FALSE(fps->isAllowedToMove);
        EXPECT_FALSE(fps->AbleToMove);
        EXPECT_FALSE(e->PauseLogic->enabled()) << "no pausing a closing scene";
        for (const char* controls : {"PauseButton", "HidingControls", "PlayerControls"}) {
            SceneObject* o = world->scene()->findIncludingInactive(controls);
            ASSERT_TRUE(o) << controls;
            EXPECT_FALSE(o->activeInHierarchy()) << controls << " still on screen in the closing scene";
        }
        EXPECT_FLOAT_EQ(store().readFloat("Coins"), 1.5f);
        double shown = -1;
        bool pauseButtonCameBack = false;
        SceneObject* pauseButton = world->scene()->findIncludingInactive("PauseButton");
        const std::string here = world->scene()->name();
        ASSERT_TRUE(runUntil([&] {
            // Once the next scene is in, this one's objects are gone.
            if (!world->pendingScene().empty() || world->scene()->name() != here) return true;
            if (shown < 0 && theEnd->activeSelf()) shown = world->time.time - start;
            pauseButtonCameBack |= pauseButton->activeInHierarchy();
            return false;
        }, 40));
        EXPECT_FALSE(pauseButtonCameBack);
        EXPECT_NEAR(world->time.time - start, c.seconds, 0.05);
        EXPECT_NEAR(shown, c.theEndShown, 0.05);
        if (!world->pendingScene().empty()) EXPECT_EQ(world->pendingScene(), c.scene);
        else EXPECT_EQ(world->scene()->name(), c.scene);
    }
}

// An escape is final: a second one pays nothing more.
TEST_F(EscapeRoutes, OnlyTheFirstEscapeCounts) {
    set(2, 0, 0);
    escapes()->EscapeDoor();
    escapes()->EscapeCar();
    EXPECT_FLOAT_EQ(store().readFloat("Coins"), 2);
}

// What the records need is learnt in play: a death, a knock-out, a sighting.
TEST_F(EscapeRoutes, TheRecordsFollowWhatHappenedInTheGame) {
    struct Case {
        const char* what;
        int diff;
        std::function<void(EscapeRoutes&)> happen;
        std::vector<std::pair<const char*, int>> keys;
    } cases[] = {
        {"a clean game at Extreme", 3, [](EscapeRoutes&) {},
         {{"EX_Door", 1}, {"Unseen", 1}, {"NoWP", 1}, {"EX_Both", 0}, {"NoDie", 0}}},
        {"a knock-out at Extreme", 3,
         [](EscapeRoutes& t) { t.world->scene()->findComponent<EnemyController>(true)->OrvellaDeath(); },
         {{"EX_Door", 1}, {"NoWP", 0}, {"Unseen", 1}}},
        {"a death at Impossible", 4, [](EscapeRoutes& t) { t.status()->NormalDeath(); },
         {{"NoDie", 0}, {"EX_Door", 0}}},
        {"a bed capture at Impossible", 4, [](EscapeRoutes& t) { t.status()->OrvellaCaughtYouBed(); },
         {{"NoDie", 1}, {"IM_Both", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        set(c.diff, 1, 0);
        c.happen(*this);
        seconds(12);  // whatever it started runs its course
        set(c.diff, 1, 0);
        escapes()->EscapeDoor();
        for (auto [key, value] : c.keys) EXPECT_EQ(store().readInt(key), value) << key;
    }
}

// Seen once by Orvella, the deathless, unseen record is gone.
TEST_F(EscapeRoutes, OneSightingLosesTheUnseenRecord) {
    set(3, 1, 0);
    SceneObject* orvella = world->scene()->findIncludingInactive("OrvellaParent");
    orvella->setPosition(position() + player->forward() * 3.0f);
    orvella->setRotation(glm::angleAxis(glm::radians(180.0f), math::up) * player->rotation());
    orvella->setActive(true);
    ASSERT_TRUE(runUntil([&] { return escapes()->SeenOnce; }, 3)) << "she never saw the player";
    escapes()->EscapeDoor();
    EXPECT_EQ(store().readInt("Unseen"), 0);
    EXPECT_EQ(store().readInt("EX_Door"), 1);
}

}  // namespace
}  // namespace orv::test
