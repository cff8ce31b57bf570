// Orvella and the hiding places: seen getting in, the player is found (under
// a bed she reaches in, out of a coffin she pulls them); unseen, she never
// finds them there.
#include "enemies/OrvellaWorld.h"
#include "player/EnterablePlace.h"

namespace orv::test {
namespace {

struct OrvellaAndHiding : OrvellaTest {
    SceneObject* standPoint(const char* place) { return scene().findIncludingInactive(place)->findChild("StandPoint"); }
    void pressR() {
        for (bool down : {true, false}) {
            world->input.beginFrame();
            if (down) world->input.keyPress("R");
            else world->input.keyRelease("R");
            world->step(dt);
        }
    }
    // The player stands beside the place, she a few metres off facing them.
    void faceOff(const char* place, vec3 her, float yaw) {
        placePlayer(standPoint(place)->position());
        runFor(0.5);
        bringIn(her, yaw, false);
    }
};

TEST_F(OrvellaAndHiding, SeenGettingUnderABedSheReachesInAndTheDayIsLost) {
    start(1);
    faceOff("BedHide2", vec3(2.8f, 16.6f, 2.2f), -30);
    ASSERT_GT(runUntil([&] { return eyes()->Seeing; }, 5), 0) << "she never saw the player";
    pressR();
    ASSERT_TRUE(status()->InBed2);
    EXPECT_TRUE(eyes()->PlayerSpotted);
    ASSERT_GT(runUntil([&] { return ai()->CaughtPlayer; }, 15), 0) << "she never reached under the bed";
    EXPECT_TRUE(status()->LookAtOrvella);
    ASSERT_GT(runUntil([&] { return days()->CurrentDay == 2; }, 15), 0) << "the bed catch did not cost a day";
    EXPECT_FALSE(status()->InBed2);
    SceneObject* inside = scene().findIncludingInactive("BedHide2")->findChild("Inside");
    EXPECT_FALSE(inside->activeSelf()) << "the next morning is not seen from under the bed";
}

TEST_F(OrvellaAndHiding, SeenGettingIntoACoffinSheTakesThePlayerOut) {
    start(1);
    faceOff("CoffinHideAttic", vec3(10.5f, 19.5f, 6.0f), 270);
    ASSERT_GT(runUntil([&] { return eyes()->Seeing; }, 5), 0) << "she never saw the player";
    pressR();
    ASSERT_TRUE(status()->InCoffinAttic);
    ASSERT_GT(runUntil([&] { return !status()->InCoffinAttic; }, 15), 0) << "she never opened the coffin";
    EXPECT_TRUE(player()->activeSelf()) << "out in the open";
    EXPECT_FALSE(eyes()->PlayerSpotted);
    EXPECT_GT(runUntil([&] { return ai()->CaughtPlayer; }, 10), 0) << "and the chase goes on to the catch";
}

TEST_F(OrvellaAndHiding, UnseenUnderABedSheNeverFindsThePlayer) {
    start(1);
    placePlayer(standPoint("BedHide2")->position());
    runFor(0.5);
    pressR();
    ASSERT_TRUE(status()->InBed2);
    bringIn(vec3(2.8f, 16.6f, 2.2f), -30, true);  // in the same room, patrolling on
    runFor(30);
    EXPECT_FALSE(ai()->CaughtPlayer);
    EXPECT_FALSE(eyes()->PlayerSpotted);
    EXPECT_EQ(days()->CurrentDay, 1);
    EXPECT_TRUE(status()->InBed2);
}

}  // namespace
}  // namespace orv::test
