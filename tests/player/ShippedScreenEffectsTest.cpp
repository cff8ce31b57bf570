// The screen effects in the shipped game: the freeze, seven seconds in which
// the frost covers the screen and the player turns the view but cannot walk,
// and the hurt, which shakes the player's camera.
#include "ShippedGame.h"

namespace orv::test {
namespace {

TEST_F(ShippedGame, AFreezeLastsExactlySevenSecondsOfLookingWithoutWalking) {
    standAt({9.25f, 16.6f, 0.8f}, 0);  // the upper hall, 11 m of boards ahead
    effects->FrozePlayer();
    const double frozen = world->time.time;
    holdStickForward();
    const vec3 from = position();
    swipe(lookCentre(), {0, 30});
    EXPECT_EQ(fps->rotationX, -1) << "the view turns";
    ASSERT_TRUE(runUntil([&] { return fps->AbleToMove; }, 8));
    EXPECT_NEAR(world->time.time - frozen, 7, frameTime + 1e-4);
    EXPECT_LT(horizontalDistance(from, position()), 1e-3f) << "not one step in seven seconds";
    EXPECT_GT(effects->FrostScreen->color.w, 0.99f) << "the frost had covered the screen";
    EXPECT_FALSE(effects->Frozen);
    // The finger still on the stick walks the player on at once.
    frameWith([&](Input& in) { in.touchMove(1, stickCentre() + vec2(0, 420)); });
    seconds(0.5);
    EXPECT_GT(horizontalDistance(from, position()), 2);
}

TEST_F(ShippedGame, AHurtShakesThePlayersOwnCameraAndBleedsForFourAndAHalfSeconds) {
    // The player is still hidden in bed when the effects start: they must
    // find it all the same.
    Animation* camera = fps->playerCamera->get<Animation>();
    ASSERT_TRUE(camera);
    effects->FanHurt();
    EXPECT_TRUE(camera->isPlaying("playerHurt"));
    const double hurt = world->time.time;
    ASSERT_TRUE(runUntil([&] { return !effects->Hurt; }, 6));
    EXPECT_NEAR(world->time.time - hurt, 4.5, frameTime + 1e-4);
    EXPECT_GT(effects->BloodScreen1->color.w, 0.99f);
}

}  // namespace
}  // namespace orv::test
