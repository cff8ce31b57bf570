// The enemy controller in the shipped game scene: who takes part, where
// Orvella spawns for each floor of the player, and putting her away at a new day.
#include <set>

#include "ControllerFixture.h"
#include "game/SettingsKeys.h"

namespace orv::test {
namespace {

using ControllerSpawn = GameScene;

// Checks whether Orvella is brought in and where she is put, through the scene's own
// EnemyController. SpawnOrvella picks one of the points Pos1Orvella to Pos4Orvella by the floor
// flags that HE_Spawn holds for the player. The tests set those flags directly, with enter(), or
// by moving the player through the location volumes, and then compare her place with the points.
// Where the flags are set by hand, the spawn follows without a frame in between, because a running
// frame lets the volumes mark the player's real floor again.
TEST_F(ControllerSpawn, TheFirstDayBringsHerInWhenSheTakesPart) {
    struct Case {
        int diff, orvellaKey;
        bool takesPart;
    } cases[] = {
        {1, 1, true}, {1, 0, false}, {2, 0, false},
        {3, 0, true},  // from Extreme on she always takes part, and the store remembers it
        {4, 0, true},
    };
    // Each case starts a world of its own and writes both keys first, so nothing carries over from
    // the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE("Diff " + std::to_string(c.diff) + ", Orvella " + std::to_string(c.orvellaKey));
        startFirstDay([&](SettingsStore& s) {
            s.writeInt(keys::Diff, c.diff);
            s.writeInt(keys::Orvella, c.orvellaKey);
        });
        EXPECT_EQ(orvella()->activeSelf(), c.takesPart);
        EXPECT_EQ(at("Enemies/OrvellaStuff")->activeSelf(), c.takesPart);
        EXPECT_EQ(world->settings().readInt(keys::Orvella), c.takesPart ? 1 : 0);
        if (c.takesPart) {
            EXPECT_FALSE(orvellaAI()->CaughtPlayer);
            EXPECT_TRUE(orvellaAI()->Agent->enabled()) << "she patrols from her spawn";
        }
    }
}

TEST_F(ControllerSpawn, SheIsPlacedOnAFloorThePlayerIsNotOn) {
    startFirstDay([](SettingsStore& s) { s.writeInt(keys::Orvella, 1); });
    // Floor 1 rules out Pos3Orvella as well as its own point; the other floors rule out just their
    // own.
    struct Case {
        int floor;
        std::set<std::string> candidates;
    } cases[] = {
        {1, {"Pos2Orvella", "Pos4Orvella"}},
        {2, {"Pos1Orvella", "Pos3Orvella", "Pos4Orvella"}},
        {3, {"Pos1Orvella", "Pos2Orvella", "Pos4Orvella"}},
        {4, {"Pos1Orvella", "Pos2Orvella", "Pos3Orvella"}},
    };
    const char* all[] = {"Pos1Orvella", "Pos2Orvella", "Pos3Orvella", "Pos4Orvella"};
    for (const Case& c : cases) {
        SCOPED_TRACE("floor " + std::to_string(c.floor));
        spawnCheck()->enter(c.floor);
        std::set<std::string> seen;
        // The pick is random, so it is repeated until each candidate should have turned up. If
        // three are equally likely, 40 draws miss one of them about three times in ten million
        // runs.
        for (int i = 0; i < 40; ++i) {
            controller()->SpawnOrvella();
            // Compared with all four points, so a spawn on a forbidden floor lands in the set too
            // and fails the check.
            for (const char* name : all)
                if (flatDistance(orvella()->position(), point(name)) < 0.5f) seen.insert(name);
        }
        EXPECT_EQ(seen, c.candidates) << "every candidate, and only those";
    }
}

TEST_F(ControllerSpawn, WithoutAFloorSheStaysWhereSheWasPutAway) {
    startFirstDay([](SettingsStore& s) { s.writeInt(keys::Orvella, 1); });
    HE_Spawn& floor = *spawnCheck();
    // With no flag set there is no candidate to choose, so the spawn must leave her position as it
    // is.
    floor.Floor1 = floor.Floor2 = floor.CellarFloor = floor.OldHouseFloor = false;
    orvella()->setPosition(point("Pos3Orvella"));
    controller()->SpawnOrvella();
    EXPECT_LT(flatDistance(orvella()->position(), point("Pos3Orvella")), 0.5f);
}

TEST_F(ControllerSpawn, TheLocationVolumesFollowThePlayer) {
    startFirstDay([](SettingsStore& s) { s.writeInt(keys::Orvella, 0); });
    SceneObject* player = at("Player");
    struct Case {
        vec3 where;
        // A pointer to member, so each row names the flag it expects to be set.
        bool HE_Spawn::*flag;
    } cases[] = {
        {{9.25f, 13.7f + 0.6f, 3.0f}, &HE_Spawn::Floor1},       // the hall
        {{9.25f, 16.6f + 0.6f, 8.0f}, &HE_Spawn::Floor2},       // the upper hall
        {{6.0f, 10.8f + 0.6f, 10.8f}, &HE_Spawn::CellarFloor},  // the cellar corridor
        {{26.0f, 13.6f + 0.6f, 34.5f}, &HE_Spawn::OldHouseFloor},
        {{4.0f, 13.4f + 0.6f, 20.0f}, &HE_Spawn::Floor1},       // the backyard counts as the first floor
    };
    for (const Case& c : cases) {
        player->setPosition(c.where);
        // Twelve frames for the volumes to notice that the player has moved.
        runFor(0.2);
        const HE_Spawn& s = *spawnCheck();
        EXPECT_TRUE(s.*c.flag) << "at " << c.where.x << ", " << c.where.z;
        // Each row lies on another floor than the one before, so a sum of 1 also proves that the
        // flag of the floor just left was cleared.
        EXPECT_EQ(int(s.Floor1) + int(s.Floor2) + int(s.CellarFloor) + int(s.OldHouseFloor), 1);
    }
}

TEST_F(ControllerSpawn, ANewDayPutsHerAwayAndBringsHerBack) {
    startFirstDay([](SettingsStore& s) { s.writeInt(keys::Orvella, 1); });
    // The cellar is marked by hand so that the reset shows: the morning has to clear this flag and
    // set Floor2.
    spawnCheck()->enter(3);
    status()->NormalDeath();
    ASSERT_GT(runUntil([&] { return at("GameFlow/BedRig")->activeSelf(); }, 10), 0);
    EXPECT_FALSE(orvella()->activeSelf()) << "put away until the day's spawn";
    EXPECT_LT(flatDistance(orvella()->position(), point("Pos1Orvella")), 0.01f);
    EXPECT_FLOAT_EQ(orvellaAI()->Agent->baseOffset, -0.15f);
    EXPECT_TRUE(spawnCheck()->Floor2) << "the player wakes upstairs";
    EXPECT_FALSE(spawnCheck()->CellarFloor);

    // Her return comes later than the morning itself, with the spawn of day 2, and by then the
    // flags name the upper floor.
    ASSERT_GT(runUntil([&] { return orvella()->activeSelf(); }, 20), 0);
    EXPECT_EQ(days()->CurrentDay, 2);
    EXPECT_GT(flatDistance(orvella()->position(), point("Pos2Orvella")), 0.5f) << "never on the player's floor";
}

}  // namespace
}  // namespace orv::test
