// The sauna of the shipped house as a player works it: Orvella stands in the
// sauna, the player shuts her in with the handle bar from the changing room
// and turns the heater on, or leaves it off and waits for her to break out.
#include "enemies/AI_Orvella.h"
#include "enemies/EnemyController.h"
#include "enemies/Sauna.h"
#include "enemies/SaunaDeath.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/ui/Graphic.h"
#include "player/ShippedGame.h"

namespace orv::test {
namespace {

constexpr float cellar = 10.8f;
const vec3 inSauna{2.0f, cellar, 2.0f};
const vec3 atDoor{1.95f, cellar, 5.6f}, atBar{2.65f, cellar, 5.6f}, atSwitch{3.25f, cellar, 5.5f};  // facing south

struct ShippedSaunaTest : ShippedGame {
    EnemyController* ec = nullptr;
    AI_Orvella* orvella = nullptr;
    Sauna* sauna = nullptr;
    SaunaDeath* inside = nullptr;

    void configure(SettingsStore& s) override { s.writeInt("Orvella", 1); }
    void SetUp() override {
        ShippedGame::SetUp();
        if (HasFatalFailure()) return;
        Scene& scene = *world->scene();
        ec = findEnemyController(scene);
        ASSERT_TRUE(ec && ec->Orvella);
        orvella = ec->Orvella->get<AI_Orvella>();
        sauna = scene.findComponent<Sauna>(true);
        inside = scene.findComponent<SaunaDeath>(true);
        ASSERT_TRUE(orvella && sauna && inside && sauna->Door && sauna->Handle);
        ASSERT_TRUE(ec->Orvella->activeInHierarchy()) << "she came in on day 1";
    }
    // She is put in the sauna, on her way to a waypoint outside it; the
    // player waits in the changing room behind the shut door.
    void orvellaInTheSauna(vec3 player) {
        standAt(player, 180);
        ASSERT_TRUE(orvella->Agent->warp(inSauna));
        orvella->ChooseWaypoint();
        ASSERT_TRUE(runUntil([&] { return inside->OrvellaIn; }, 1)) << "the sauna's volume never felt her";
        EXPECT_TRUE(orvella->IsInSauna);
    }
    // The player's press on what they look at.
    void press() { tapKey("E"); }
    void barTheDoor() {
        standAt(atBar, 180);
        press();
        ASSERT_TRUE(sauna->PutHandle) << "the bar went across the door";
        frames(40);  // the bar's clip
    }
    // Seconds of game from now until `done` holds; -1 when it never does.
    float secondsUntil(const std::function<bool()>& done, double limit) {
        const double start = world->time.time;
        const double at = test::runUntil(*world, done, limit, frameTime);
        return at < 0 ? -1 : float(at - start);
    }
    bool carving() const { return sauna->Door->get<NavMeshObstacle>()->carving; }
};

TEST_F(ShippedSaunaTest, AShutDoorWithoutTheBarIsOpenedByHerLikeAnyDoor) {
    orvellaInTheSauna(atDoor);
    ASSERT_TRUE(sauna->Closed);
    float opened = secondsUntil([&] { return !sauna->Closed; }, 15);
    ASSERT_GE(opened, 0) << "she never got out";
    EXPECT_FALSE(ec->OrvellaKilled);
}

TEST_F(ShippedSaunaTest, BarredAndHeatedSheRagesAndIsKnockedOutAfterThirteenAndAHalfSeconds) {
    orvellaInTheSauna(atBar);
    barTheDoor();
    EXPECT_TRUE(carving()) << "barred with her inside, the doorway is off the navigation mesh";
    standAt(atSwitch, 180);
    press();
    ASSERT_TRUE(sauna->SwitchOn);
    EXPECT_TRUE(sauna->SteamSauna->isPlaying());
    seconds(0.3);
    EXPECT_NEAR(sauna->CurrentValSauna, 0.4f, 0.03f) << "the steam's hiss rises to 0.4 in about 0.27 s";
    EXPECT_TRUE(orvella->IsChasing) << "the steam makes her rage";

    float knockedOut = secondsUntil([&] { return ec->OrvellaKilled; }, 20);
    ASSERT_GE(knockedOut, 0) << "the steam never knocked her out";
    EXPECT_NEAR(knockedOut + 0.3f, 13.5f, 0.1f);
    EXPECT_TRUE(sauna->PutHandle) << "she never got the bar off";
    EXPECT_FALSE(ec->Orvella->activeSelf());
    EXPECT_FALSE(carving()) << "a knock-out mends the doorway";
    EXPECT_EQ(ec->OrvellaGoneText->get<Text>()->text, "Orvella is now gone for 2 minutes") << "the short time";

    // Switched off, the hiss falls away.
    press();
    EXPECT_FALSE(sauna->SwitchOn);
    seconds(0.5);
    EXPECT_EQ(sauna->CurrentValSauna, 0);
}

TEST_F(ShippedSaunaTest, BarredWithoutHeatSheBreaksOutAfterTwentySecondsAndTwoOfForcing) {
    orvellaInTheSauna(atBar);
    barTheDoor();
    // The player tries the door too: barred, it only rattles.
    standAt(atDoor, 180);
    press();
    EXPECT_TRUE(sauna->Closed);
    frames(30);

    const float barredFor = 1.5f;  // the bar went on about this long ago
    float broke = secondsUntil([&] { return !sauna->PutHandle; }, 30);
    ASSERT_GE(broke, 0) << "she never broke out";
    EXPECT_GE(broke + barredFor, 22 - 0.1f) << "20 s locked in, then 2 s forcing the bar";
    EXPECT_LE(broke + barredFor, 24);
    EXPECT_FALSE(sauna->Closed) << "the door flew open";
    EXPECT_EQ(sauna->Handle->name(), "HandleRemoved");
    EXPECT_FALSE(carving());
    EXPECT_FALSE(ec->OrvellaKilled);
    // The bar on the floor is no longer the bar: nothing bars the door again.
    standAt(atBar, 180);
    press();
    EXPECT_FALSE(sauna->PutHandle);
}

TEST_F(ShippedSaunaTest, ANoiseInTheShutSaunaIsMovedOutsideTheDoor) {
    standAt(atDoor, 180);
    Scene& scene = *world->scene();
    SceneObject* outside = scene.findPath("House/HouseMarkers/Places/SaunaNoiseRespawnNo");
    ASSERT_TRUE(outside);
    Template noiseTemplate;
    noiseTemplate.file = "NoiseObject";
    SceneObject* noise = scene.instantiate(noiseTemplate, inSauna + vec3(0, 1, 0), quat(1, 0, 0, 0));
    ASSERT_TRUE(noise);
    frames(3);
    EXPECT_LT(horizontalDistance(noise->position(), outside->position()), 0.3f);
}

}  // namespace
}  // namespace orv::test
