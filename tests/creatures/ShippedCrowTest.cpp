// The crow in its cage in the old house: a hand in its nest is pecked and
// heard; seed in its bowl sends it out to eat for 8 s; a dart blinds it for
// 3.5 s; a shot kills it. Played in the shipped house.
#include "creatures/CrowManage.h"
#include "engine/anim/Animation.h"
#include "engine/core/MathUtil.h"
#include "player/ShippedGame.h"

namespace orv::test {
namespace {

constexpr float oldHouseFloor = 13.6f;

struct Crow : ShippedGame {
    Scene& scene() { return *world->scene(); }
    CrowManage* crow() { return scene().findComponent<CrowManage>(true); }
    SceneObject* named(const char* name) { return scene().findIncludingInactive(name); }
    bool guarding() { return crow()->ColliderPickUp->activeSelf(); }
    int noises() { return int(scene().findAllNamed("NoiseObject(Clone)").size()); }
    void aimDoorRay(vec3 target) {
        SceneObject* ray = named("DoorRay");
        ray->setRotation(math::lookRotation(glm::normalize(target - ray->position())));
    }
    void pressAt(vec3 target) {
        for (int i = 0; i < 3; ++i) frameWith([&](Input&) { aimDoorRay(target); });
        frameWith([&](Input& in) {
            in.keyPress("E");
            aimDoorRay(target);
        });
        frameWith([&](Input& in) {
            in.keyRelease("E");
            aimDoorRay(target);
        });
    }
    // In the back room, in front of the cage.
    void standAtCage() { standAt(vec3(27.5f, oldHouseFloor, 35.2f), 0); }
};

TEST_F(Crow, AHandInTheNestIsPeckedOnceTheCageDoorIsOpen) {
    standAtCage();
    SceneObject* door = crow()->DoorBur.get();
    pressAt(door->position() + vec3(0, 0.4f, 0));
    EXPECT_EQ(door->name(), "OpenedObject") << "the cage door opens by hand";
    seconds(1);
    ASSERT_TRUE(guarding());
    const int before = noises();
    // The near edge of the nest, below the crow sitting on it.
    pressAt(crow()->ColliderPickUp->position() + vec3(0, 0.03f, -0.18f));
    EXPECT_TRUE(effects->Hurt) << "the peck hurts";
    EXPECT_EQ(noises(), before + 1) << "and is heard";
    EXPECT_TRUE(crow()->NestBird->isPlaying("Attack"));
    seconds(1.6);
    EXPECT_TRUE(crow()->NestBird->isPlaying("CrowIdle"));
    EXPECT_TRUE(guarding()) << "pecking, it still guards its nest";
}

TEST_F(Crow, SeedInTheBowlSendsItOutToEatForEightSeconds) {
    CrowManage& c = *crow();
    c.FillPlate();  // what the bowl does with bird seed in the hand
    EXPECT_EQ(c.DoorBur->name(), "OpenedObject") << "the crow's flight opens its cage";
    EXPECT_FALSE(guarding()) << "the nest is free while it is away";
    EXPECT_TRUE(c.PutFood->activeSelf());
    EXPECT_TRUE(c.FlyToFood->activeSelf());
    EXPECT_FALSE(c.NestBird->object().activeSelf());
    ASSERT_TRUE(runUntil([&] { return c.BirdEat->activeSelf(); }, 2.1)) << "the flight out takes 2 s";
    EXPECT_FALSE(c.FlyToFood->activeSelf());
    EXPECT_LT(horizontalDistance(c.FlyToFood->position(), c.BirdEat->position()), 0.1f) << "it lands by its bowl";
    seconds(7.9);
    EXPECT_TRUE(c.BirdEat->activeSelf());
    c.FillPlate();  // more seed while it eats: nothing new
    ASSERT_TRUE(runUntil([&] { return c.FlyToNest->activeSelf(); }, 0.3));
    EXPECT_FALSE(c.PutFood->activeSelf()) << "the seed is eaten";
    c.FillPlate();  // seed on the way back does nothing
    EXPECT_FALSE(c.PutFood->activeSelf());
    ASSERT_TRUE(runUntil([&] { return c.NestBird->object().activeSelf(); }, 2.1));
    EXPECT_FALSE(c.FlyToNest->activeSelf());
    EXPECT_TRUE(guarding());
}

TEST_F(Crow, ADartBlindsItForThreeAndAHalfSeconds) {
    CrowManage& c = *crow();
    const int before = noises();
    c.HurtBird();
    EXPECT_TRUE(c.HurtTemp);
    EXPECT_FALSE(guarding());
    EXPECT_EQ(noises(), before + 1);
    EXPECT_TRUE(c.NestBird->isPlaying("BlindedBird"));
    seconds(3.4);
    EXPECT_TRUE(c.HurtTemp);
    seconds(0.2);
    EXPECT_FALSE(c.HurtTemp);
    EXPECT_TRUE(guarding());
}

TEST_F(Crow, AShotKillsItForGoodAndItsSeedStaysInTheBowl) {
    CrowManage& c = *crow();
    c.HurtBird();
    const vec3 nest = c.NestBird->object().position();
    c.KillAssBird();
    EXPECT_TRUE(c.Killed);
    EXPECT_FALSE(c.NestBird->object().activeSelf());
    EXPECT_TRUE(c.BloodKill->activeSelf());
    EXPECT_LT(glm::distance(c.BloodKill->position(), nest), 0.01f);
    seconds(4);
    EXPECT_FALSE(guarding()) << "a dead crow guards nothing, blinded or not";
    c.FillPlate();
    EXPECT_TRUE(c.PutFood->activeSelf());
    seconds(3);
    EXPECT_FALSE(c.FlyToFood->activeSelf()) << "a dead crow does not fly";
}

}  // namespace
}  // namespace orv::test
