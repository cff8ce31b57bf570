// Orvella's rounds in the shipped house while the player is elsewhere: she
// walks from waypoint to waypoint, idles at each, follows a noise, searches
// where it was, destroys it, and lays a bear trap after the search.
#include "OrvellaWorld.h"
#include "atmosphere/BGManager.h"
#include "enemies/EnemyController.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneLoader.h"
#include "game/Furniture.h"
#include "game/Paused.h"
#include "player/ScreenEffects.h"

namespace orv::test {
namespace {

class OrvellaPatrol : public OrvellaTest {
protected:
    // The player out of the house's play: nothing for her to see or touch.
    void startWithoutPlayer() {
        start(1);
        player()->setActive(false);
    }
};

// Her template finds everything it names in the shipped scene: a reference
// renamed elsewhere would leave her half blind or silent.
TEST_F(OrvellaPatrol, TheShippedSceneWiresHerIn) {
    start(1);
    AI_Orvella* a = ai();
    ASSERT_TRUE(a);
    EXPECT_FALSE(orvella()->activeSelf()) << "the enemy controller brings her in";
    const bool refs[] = {bool(a->Anim), bool(a->Agent), bool(a->BC), bool(a->Player), bool(a->PlayerHead),
                         bool(a->PlayerStatus_), bool(a->Furni), bool(a->EnemyVision), bool(a->OpenDoorRay),
                         bool(a->RayCheckP), bool(a->MusicBG), bool(a->ScreenEffects_), bool(a->PointTrap),
                         bool(a->BedCam1), bool(a->BedCam2), bool(a->BedCam3), bool(a->EC), bool(a->Pause),
                         bool(a->SaunaPoint), bool(a->SaunaPoint2), bool(a->SensorSprayKill), bool(a->EyeLock),
                         bool(a->JumpscareHit), bool(a->JumpscareHitNM), bool(a->JumpscareBed),
                         bool(a->HitSound), bool(a->OrvellaVoiceSource), bool(a->FootstepS)};
    for (size_t i = 0; i < std::size(refs); ++i) EXPECT_TRUE(refs[i]) << "reference " << i;
    for (const auto& clip : {a->Idle, a->WalkAnim, a->Search, a->JumpscarePlayer, a->UnderBed, a->Tranquilized,
                             a->Pepper, a->Frozen}) {
        ASSERT_TRUE(clip);
        EXPECT_TRUE(a->Anim->state(clip->name)) << clip->name;
    }
    EXPECT_FALSE(a->BearTrap.empty());
    EXPECT_EQ(a->Waypoints.size(), 22u);
    for (const auto& w : a->Waypoints) EXPECT_TRUE(w);
    EXPECT_FALSE(a->VoiceLinesEnemy.empty());
    Eyes_Orvella* e = eyes();
    EXPECT_TRUE(e->CameraView && e->Player && e->AI.get() == a);

    const int ownLayer = *layers::index("OrvellaParent");
    SceneObject* body = orvella()->findChild("Collider");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->tag(), "orvella");
    EXPECT_EQ(body->layer(), ownLayer);
    EXPECT_EQ(orvella()->layer(), ownLayer);
}

TEST_F(OrvellaPatrol, SheWalksBetweenWaypointsAndIdlesAtEach) {
    startWithoutPlayer();
    bringIn(kHallNorth, 180, true);
    AI_Orvella* a = ai();
    EXPECT_NE(a->CurrentWaypoint, 0) << "the first draw must differ from the starting index 0";
    EXPECT_EQ(a->CurrentWaypoint, a->WaypointNumb);
    EXPECT_TRUE(a->IsWalking);

    struct Arrival {
        int waypoint;
        double at;
        float distance;  // to the waypoint when she turned idle
    };
    std::vector<Arrival> arrivals;
    std::vector<double> idleLengths;
    std::vector<int> drawn{a->CurrentWaypoint};
    bool wasIdle = false;
    double idleSince = 0;
    float maxWalkSpeed = 0;
    runFor(150, [&] {
        const double now = world->time.time;
        if (a->IsWalking) maxWalkSpeed = std::max(maxWalkSpeed, a->Agent->speed);
        if (a->IsIdle && !wasIdle) {
            idleSince = now;
            vec3 w = a->Waypoints[size_t(a->CurrentWaypoint)]->position();
            arrivals.push_back({a->CurrentWaypoint, now, glm::distance(orvella()->position(), w)});
        }
        if (!a->IsIdle && wasIdle) {
            idleLengths.push_back(now - idleSince);
            drawn.push_back(a->CurrentWaypoint);
        }
        wasIdle = a->IsIdle;
    });

    ASSERT_GE(arrivals.size(), 4u) << "she should reach several waypoints in 150 s";
    for (const Arrival& r : arrivals) EXPECT_LE(r.distance, a->DistanceFromNav + 0.05f) << "waypoint " << r.waypoint;
    for (size_t i = 1; i < drawn.size(); ++i) EXPECT_NE(drawn[i], drawn[i - 1]) << "the same waypoint twice in a row";
    ASSERT_FALSE(idleLengths.empty());
    for (double length : idleLengths) EXPECT_NEAR(length, a->TimerMaxNewNav, 0.05);
    EXPECT_FLOAT_EQ(maxWalkSpeed, a->Walk_Speed);
    EXPECT_FALSE(a->IsChasing);
}

TEST_F(OrvellaPatrol, ANoiseSendsHerRunningToSearchThereAndDestroysIt) {
    startWithoutPlayer();
    bringIn(kHallNorth, 180, true);
    AI_Orvella* a = ai();
    runFor(1);
    SceneObject* proto = SceneLoader::templatePrototype(scene(), "NoiseObject");
    ASSERT_TRUE(proto);
    const vec3 noiseAt = kHallSouth;
    scene().instantiate(*proto, noiseAt, quat(1, 0, 0, 0));

    frame();
    EXPECT_TRUE(a->IsFollowingSound);
    EXPECT_FALSE(a->IsWalking || a->IsIdle || a->IsSearching);
    EXPECT_FLOAT_EQ(a->Agent->speed, a->Run_Speed);
    EXPECT_FLOAT_EQ(a->Run_Speed, 3.8f) << "Normal";

    ASSERT_GT(runUntil([&] { return a->IsSearching; }, 20), 0) << "she never reached the noise";
    EXPECT_LE(glm::distance(orvella()->position(), noiseAt), a->DistanceFromNav + 0.3f);
    EXPECT_FALSE(a->IsFollowingSound);
    frame();  // destruction happens at the end of the frame
    EXPECT_EQ(scene().findWithTag("noiseobject"), nullptr) << "she destroys the noise when she arrives";

    // She stands, searches for MaxSearch seconds, then patrols with a trap due.
    double searchStarted = -1;
    double searchEnded = runUntil([&] {
        if (searchStarted < 0 && a->SearchTimer > 0) searchStarted = world->time.time;
        return !a->IsSearching;
    }, 20);
    ASSERT_GT(searchEnded, 0);
    EXPECT_NEAR(searchEnded - searchStarted, a->MaxSearch, 0.05);
    EXPECT_TRUE(a->IsWalking);
    EXPECT_TRUE(a->NeedsToBirthTrap);

    // TimerAfterSearchTrapMax later she starts laying, TimerMaxTrap after that the trap lies there.
    double placing = runUntil([&] { return a->PlacingTrap; }, 10);
    ASSERT_GT(placing, 0);
    EXPECT_NEAR(placing - searchEnded, a->TimerAfterSearchTrapMax, 0.05);
    EXPECT_FLOAT_EQ(a->Agent->speed, 0) << "she stands while laying";
    double laid = runUntil([&] { return scene().find("BearTrap(Clone)") != nullptr; }, 5);
    ASSERT_GT(laid, 0);
    EXPECT_NEAR(laid - placing, a->TimerMaxTrap, 0.05);
    EXPECT_FALSE(a->PlacingTrap);
    const float floorY = orvella()->position().y;  // she stood still while laying it
    const vec3 laidFrom = orvella()->position(), facing = orvella()->forward();
    runFor(2);
    SceneObject* trap = scene().findWithTag("BearTrapActivated");
    ASSERT_TRUE(trap) << "it armed on the floor";
    EXPECT_NEAR(trap->position().y, floorY, 0.15f) << "the trap lands on the floor at her feet";
    EXPECT_LT(glm::dot(trap->position() - laidFrom, facing), 0) << "she leaves it behind her, not in her way";
}

// Five armed traps are her limit; with four she lays a fifth.
TEST_F(OrvellaPatrol, SheLaysNoTrapOnceFiveAreArmed) {
    for (int armed : {4, 5}) {
        SCOPED_TRACE(armed);
        startWithoutPlayer();
        for (int i = 0; i < armed; ++i) scene().create("ArmedTrap")->setTag("BearTrapActivated");
        bringIn(kHallNorth, 180, false);
        AI_Orvella* a = ai();
        a->IsSearching = true;
        ASSERT_GT(runUntil([&] { return !a->IsSearching; }, 10), 0);
        EXPECT_EQ(a->NeedsToBirthTrap, armed < 5);
    }
}

// A new noise interrupts a search; the interrupted search lays no trap.
TEST_F(OrvellaPatrol, ANoiseInterruptsASearch) {
    startWithoutPlayer();
    bringIn(kHallNorth, 180, false);
    AI_Orvella* a = ai();
    a->IsSearching = true;
    runFor(2);
    ASSERT_GT(a->SearchTimer, 1);
    scene().create("Noise")->setTag("noiseobject");
    frame();
    EXPECT_TRUE(a->IsFollowingSound);
    EXPECT_FALSE(a->IsSearching);
    EXPECT_EQ(a->SearchTimer, 0);
    EXPECT_FALSE(a->NeedsToBirthTrap);
}

}  // namespace
}  // namespace orv::test
