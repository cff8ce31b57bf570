// The game versions of the house in the shipped game: what each one changes
// as the game starts, seen as a player meets it (the door ray's names, the
// window, where the enemies appear and walk).
#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/AI_Orvella.h"
#include "enemies/EnemyController.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"
#include "game/VersionControl.h"
#include "player/ShippedGame.h"
#include "player/WindowJumping.h"

namespace orv::test {
namespace {

constexpr float kGround = 13.7f;

// Each test body runs once for every number handed to it as GetParam(). That number reaches the
// game only through the CURVERSION setting, so the tests compare what the game did with it and
// never choose a version in the scene themselves.
struct ShippedVersions : ShippedGame, testing::WithParamInterface<int> {
    void configure(SettingsStore& s) override { s.writeInt("CURVERSION", GetParam()); }

    Scene& scene() const { return *world->scene(); }
    VersionControl* versions() const { return scene().findComponent<VersionControl>(true); }
    // A path that finds nothing counts as not shown. Only the object's own flag is read, so a
    // switched-off parent makes no difference here.
    bool shown(const char* name) const {
        SceneObject* o = scene().findPath(std::string("House/HouseVersions/") + name);
        return o && o->activeSelf();
    }
    // What the door ray's own ray hits now.
    std::string aimedAt() const {
        SceneObject* ray = scene().findPath("Player/CamPivot/HeadBob/Camera/DoorRay");
        // The Player layer is taken out of the mask so the player's own colliders cannot stop the
        // ray, and triggers are ignored. With nothing within 5 units the result is an empty name,
        // which fails the name checks.
        auto hit = Physics::raycast(*world, ray->position(), ray->forward(), 5,
                                    defaultRaycastLayers() & ~layers::mask({"Player"}), QueryTriggers::Ignore);
        return hit ? hit->object->name() : "";
    }
};

TEST_P(ShippedVersions, TheHouseHasTheChosenVersionsObjects) {
    const int version = GetParam();
    ASSERT_TRUE(versions());
    // The parameter is 0 for 1.0, 1 for 1.7 and 2 for 1.8. Grid17, for example, is expected for 0
    // and 1 and gone for 2.
    EXPECT_EQ(shown("Grid10"), version == 0) << "the robot's room is barred in 1.0 only";
    EXPECT_EQ(shown("Grid17"), version != 2) << "the yard's way into the caves came with 1.8";
    EXPECT_EQ(shown("SpiderHatch"), version == 2);
    EXPECT_EQ(shown("MomMoving"), version != 1);
    for (const char* newer : {"Pepper", "BloodHand", "MomSwitch", "CardBoards", "Box1", "Box2", "Plank", "Pieces",
                              "CodesBatterys", "Screw"})
        EXPECT_EQ(shown(newer), version != 0) << newer;
    EXPECT_EQ(scene().findPath("House/HouseUpper/UpperOpenings/Door_Attic")->activeSelf(), version != 0)
        << "no door on the attic stair in 1.0";
    EXPECT_EQ(scene().findPath("House/HousePuzzles/HouseLocks/RemoteRange")->activeSelf(), version != 0);

    FootStep* st = versions()->ST.get();
    ASSERT_TRUE(st);
    EXPECT_EQ(st->S1 == versions()->W1 && st->S4 == versions()->W4, version == 1) << "the older footsteps of 1.7";
}

TEST_P(ShippedVersions, TheDoorRayFindsTheSmallDoorAndTheWindowUnderTheVersionsNames) {
    const bool first = GetParam() == 0;
    // The door under the stairs, from the hall.
    standAt({9.5f, kGround, 11.35f}, 90);
    ASSERT_EQ(aimedAt(), first ? "SmallDoor" : "SmallDoorRemote");
    // The leaf is held by pointer, taken as the hinge's first child, because opening the door
    // changes its name and a later search by the old name would miss it.
    SceneObject* leaf = scene().findPath("House/HouseGround/GroundOpenings/Door_UnderStairs/Hinge")->children()[0];
    tapKey("E");
    if (first) {
        ASSERT_TRUE(runUntil([&] { return leaf->name() == "SmallDoor2"; }, 3)) << "1.0's small door opens by hand";
    } else {
        // Nothing happening cannot be waited for, so time is given for a door that did react to
        // change its name before the name is compared.
        seconds(1.5);
        EXPECT_EQ(leaf->name(), "SmallDoorRemote") << "later versions' door opens with the remote only";
    }

    // The kitchen window: the way out to the backyard, except in 1.0.
    standAt(scene().findPath("House/HouseMarkers/Places/PosInside")->position(), 0);
    frames(2);
    ASSERT_EQ(aimedAt(), first ? "WindowNoBackyard" : "Window");
    WindowJumping* jump = scene().findComponent<WindowJumping>(true);
    tapKey("E");
    // No time is run after the key tap, so the jump must already have begun by the time tapKey
    // returns.
    EXPECT_EQ(jump->IsJumping, !first);
}

TEST_P(ShippedVersions, TheEnemiesOfTheFirstVersionAppearAtFewerPlacesAndWalkTheOlderRounds) {
    const bool first = GetParam() == 0;
    EnemyController* ec = scene().findComponent<EnemyController>(true);
    AI_Orvella* ai = scene().findIncludingInactive("OrvellaParent")->get<AI_Orvella>();
    ASSERT_TRUE(ec && ai);
    // Four places for Orvella shrink to two in the first version, as 2 repeats 1 and 4 repeats 3.
    // Grandpa's four shrink to one, Pos2Grandpa.
    EXPECT_EQ(ec->Pos2Orvella == ec->Pos1Orvella, first);
    EXPECT_EQ(ec->Pos4Orvella == ec->Pos3Orvella, first);
    EXPECT_EQ(ec->Pos1Grandpa == ec->Pos2Grandpa && ec->Pos3Grandpa == ec->Pos2Grandpa &&
                  ec->Pos4Grandpa == ec->Pos2Grandpa,
              first);
    EXPECT_NE(ec->Pos1Orvella, ec->Pos3Orvella) << "never collapsed to one place";

    const std::vector<Ref<SceneObject>>& old = versions()->NavsOrvella;
    // Guards the checks below: two empty lists would compare equal, and old[0] is read further
    // down.
    ASSERT_GE(old.size(), 2u);
    if (first) {
        EXPECT_EQ(ai->Waypoints, old) << "the older round, in its order";
    } else {
        EXPECT_GT(ai->Waypoints.size(), old.size()) << "the present, longer round";
        EXPECT_EQ(ai->Waypoints.front()->name(), "Nav1");
    }
    if (!first) return;
    // She walks it: brought in, each waypoint she draws is one of the older round's.
    SceneObject* orvella = &ai->object();
    // She is moved before she is switched on, so whatever runs on activation already finds her on
    // the round.
    orvella->setPosition(old[0]->position());
    orvella->setActive(true);
    for (int i = 0; i < 6; ++i) {
        ai->ChooseWaypoint();
        const vec3 target = ai->CurrentTarget;
        // CurrentTarget is a position and not an object, so it is matched by distance to the
        // waypoints, with a centimetre-like margin of 0.01 units for rounding.
        EXPECT_TRUE(std::any_of(old.begin(), old.end(),
                                [&](const Ref<SceneObject>& w) { return glm::distance(w->position(), target) < 0.01f; }))
            << "a target off the older round";
    }
}

// Indexed by the parameter itself, so a value added to the list below needs a name here as well.
// GoogleTest takes only letters, digits and underscores in these names, hence 1_0 and not 1.0.
std::string versionName(const testing::TestParamInfo<int>& p) {
    const char* names[] = {"Version1_0", "Version1_7", "Version1_8"};
    return names[p.param];
}
INSTANTIATE_TEST_SUITE_P(Versions, ShippedVersions, testing::Values(0, 1, 2), versionName);

}  // namespace
}  // namespace orv::test
