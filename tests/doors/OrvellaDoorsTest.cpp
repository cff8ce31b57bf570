// Orvella herself at the doors of the shipped house: she stands still while
// she works on the door in front of her, opens an ordinary door after 2 s and
// forces the back door after her three rattles.
#include "enemies/OrvellaWorld.h"
#include "interaction/AnimatedStuff.h"

namespace orv::test {
namespace {

using OrvellaDoors = OrvellaTest;

SceneObject* leafOf(Scene& scene, const char* holder) {
    SceneObject* h = scene.findIncludingInactive(holder);
    for (SceneObject* c : h ? h->children() : std::vector<SceneObject*>{})
        if (c->name() == "Hinge" && !c->children().empty()) return c->children().front();
    return nullptr;
}

TEST_F(OrvellaDoors, SheOpensTheLivingRoomDoorAfterTwoSeconds) {
    start();
    SceneObject* leaf = leafOf(scene(), "Door7");  // hall to living room, x = 8
    ASSERT_TRUE(leaf);
    ASSERT_EQ(leaf->name(), "Innerdoor");
    bringIn({9.0f, kGround, 4.05f}, 270, false);  // in the hall, facing the door
    const double begin = world->time.time;
    bool stood = true;
    double opened = runUntil([&] {
        stood = stood && ai()->IsOpeningDoor;
        return leaf->name() == "ProcessState";
    }, 5);
    ASSERT_GT(opened, 0) << "the door never opened";
    EXPECT_NEAR(opened - begin, 2, 3 * dt);
    EXPECT_TRUE(stood) << "she works on the door all the while";
    runFor(0.6);
    EXPECT_EQ(leaf->name(), "Innerdoor2");
}

TEST_F(OrvellaDoors, SheRattlesTheBackDoorThriceAndForcesIt) {
    start();
    SceneObject* leaf = leafOf(scene(), "Door_Back");  // the hall's north end, z = 12
    ASSERT_TRUE(leaf);
    bringIn({9.25f, kGround, 10.6f}, 0, false);  // facing north
    const double begin = world->time.time;
    int rattles = 0;
    double forced = runUntil([&] {
        if (ai()->LockedDoorAttempts > rattles) rattles = int(ai()->LockedDoorAttempts);
        return leaf->name() == "KrellIsChased";
    }, 8);
    ASSERT_GT(forced, 0) << "the back door never gave way";
    EXPECT_EQ(rattles, 3);
    EXPECT_NEAR(forced - begin, 4.3, 3 * dt);
}

}  // namespace
}  // namespace orv::test
