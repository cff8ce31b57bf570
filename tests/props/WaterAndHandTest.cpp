// The flowing water of the house and the rig that carries the held item.
#include <cmath>

#include "PropsFixture.h"
#include "engine/core/MeshRenderer.h"
#include "game/ItemSpawn.h"
#include "interaction/Water.h"

namespace orv::test {
namespace {

// Lets the water and the hand rig run for a set time and compares where they are with where they
// were or should be. The water tests read texture offsets a second apart and count splash sounds
// in the world. The rig tests measure how far the rig's position and rotation are from the view it
// follows, first walking and then hidden. Both get their items through the pick ray: the drop it
// makes, or the slots of the hand.
struct Flowing : PropsFixture {
    Water& water(const std::string& name) const { return *scene().find(name)->get<Water>(); }
    static vec2 offset(const Water& w) { return w.WaterM->material->textureOffset; }
    // The distance moved forward, allowing for the wrap at 1: from 0.8 to 0.3 gives fmod(1.5, 1) =
    // 0.5. Whole tiles are lost, so the time between samples must stay short.
    static float along(float from, float to) { return std::fmod(to - from + 2.0f, 1.0f); }
};

TEST_F(Flowing, EachWaterSurfaceSlidesItsOwnTextureHalfATileASecond) {
    Water& cave = water("SpiderWater");
    Water& well = water("WellWater");
    Water& tub = water("TubWater");
    // Compares the material objects themselves: a shared one would make every surface move with
    // the others' speeds.
    EXPECT_NE(well.WaterM->material, tub.WaterM->material) << "each surface flows on its own";
    EXPECT_NE(cave.WaterM->material, well.WaterM->material);
    well.XSpeed = 0;  // stilled: the others must flow on regardless

    const vec2 cave0 = offset(cave), well0 = offset(well), tub0 = offset(tub);
    seconds(1);
    EXPECT_NEAR(along(cave0.x, offset(cave).x), 0.5f, 1e-3f);
    EXPECT_NEAR(along(cave0.y, offset(cave).y), 0.5f, 1e-3f);
    EXPECT_NEAR(along(tub0.x, offset(tub).x), 0.5f, 1e-3f);
    // Compared directly, without along(), because a stilled axis has nothing to wrap.
    EXPECT_NEAR(offset(well).x, well0.x, 1e-6f);
    EXPECT_NEAR(along(well0.y, offset(well).y), 0.5f, 1e-3f);
    EXPECT_GE(offset(cave).x, 0);
    EXPECT_LT(offset(cave).x, 1) << "the offset stays within one tile";
}

TEST_F(Flowing, AnItemThrownIntoTheWellSplashesAndSoDoTheHatchPlanksButNotThePlayer) {
    // The player wades into the cave's water: no splash, and the steps are
    // the water's (the surface's volume is not the floor under the feet).
    standAt(vec3(6, spider, 24), 0);
    walk(0.3);
    seconds(0.5);
    EXPECT_EQ(soundsAtPoint("splash"), 0);
    EXPECT_TRUE(steps->Water && !steps->House);

    // The drop's forward points straight down into the well. The up direction is +z because +y
    // would be parallel to forward and leave the rotation undefined.
    SceneObject* copy = scene().instantiate(pickRay().ItemDrop, vec3(4, yard + 1.6f, 23),
                                            math::lookRotation(vec3(0, -1, 0), vec3(0, 0, 1)));
    copy->get<ItemSpawn>()->CountItem = 14;  // the hammer
    ASSERT_TRUE(runUntil([&] { return soundsAtPoint("splash") == 1; }, 2)) << "no splash in the well";

    SceneObject* plank = scene().findAllNamed("HatchSpiderCellar")[0];
    // Held above the surface first and then lowered, so that the plank enters the water from
    // outside.
    plank->setPosition(vec3(6, spider + 0.5f, 24));
    frames(2);
    plank->setPosition(vec3(6, spider + 0.1f, 24));
    frames(2);
    // The count covers sounds not yet done, so the 2 includes the hammer's splash, which must
    // still be playing.
    EXPECT_EQ(soundsAtPoint("splash"), 2) << "a plank of the hatch falling into the cave";
}

// ---- the hand rig ----

struct HandRig : PropsFixture {
    SceneObject* rig = nullptr;
    void SetUp() override {
        PropsFixture::SetUp();
        rig = scene().find("HandRig");
        ASSERT_TRUE(rig);
        standAt(vec3(25, yard, 1.2f), 0);  // the open lawn
    }
    // The angle in degrees between the rig and the pick ray's view, about whatever axis they
    // differ.
    float lag() const { return glm::degrees(glm::angle(glm::inverse(rig->rotation()) * pickRay().object().rotation())); }
};

TEST_F(HandRig, TheHeldItemFollowsTheHeadAndSwingsAfterItsTurns) {
    take("battery");
    ASSERT_TRUE(pickRay().H_BA->activeSelf());
    EXPECT_EQ(pickRay().H_BA->parent(), rig) << "the hand slots hang on the rig";
    seconds(0.5);
    EXPECT_LT(lag(), 0.5f);

    swipe(lookCentre(), vec2(300, 0));
    // Has to be read right after the swipe, since the lag shrinks with each frame that follows.
    EXPECT_GT(lag(), 5) << "the hand is still turning after the head";
    EXPECT_LT(glm::distance(rig->position(), pickRay().object().position()), 1e-4f) << "but it is where the head is";
    const float justAfter = lag();
    frames(5);
    EXPECT_LT(lag(), justAfter);

    // Walking: the rig keeps up with the head.
    holdStickForward();
    for (int i = 0; i < 30; ++i) {
        frames(1);
        ASSERT_LT(glm::distance(rig->position(), pickRay().object().position()), 1e-4f) << "frame " << i;
    }
    releaseStick();
    seconds(1);
    EXPECT_LT(lag(), 0.5f) << "settled behind the view again";
}

TEST_F(HandRig, InAHidingPlaceTheHeldItemFollowsTheHidingCamera) {
    take("battery");
    SceneObject& bed = at("Hiding/BedHide1");
    SceneObject& out = *bed.findChild("StandPoint");
    standAt(out.position(), math::toEuler(out.rotation()).y);
    seconds(2.1);  // the hide button's pause
    tapKey("R");
    ASSERT_FALSE(player->activeSelf()) << "hidden: the body is away";
    seconds(1);
    SceneObject& hand = *bed.findChild("Inside/Camera/Hand");
    // Checks the whole chain of parents, not just the slot: with the player object off, a rig
    // hanging under it would fail here.
    EXPECT_TRUE(pickRay().H_BA->activeInHierarchy()) << "the battery is still in the hand";
    EXPECT_LT(glm::distance(rig->position(), hand.position()), 1e-4f);

    seconds(1);
    tapKey("R");
    ASSERT_TRUE(player->activeSelf());
    frames(2);
    EXPECT_LT(glm::distance(rig->position(), fps->playerCamera->position()), 1e-4f) << "back with the player's view";
}

}  // namespace
}  // namespace orv::test
