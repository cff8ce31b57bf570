// The house's ambient triggers in the shipped game, walked into with the
// stick: the music zones at the boundaries between the house, the attic,
// the yard and the caves; the creaking hall boards that Orvella comes to; the
// hall clock; the attic floor that breaks.
#include <gtest/gtest.h>

#include "atmosphere/BGManager.h"
#include "engine/anim/Animation.h"
#include "atmosphere/TriggerBrokeFloor.h"
#include "atmosphere/TriggerClockNoise.h"
#include "atmosphere/TriggerCreakNoise.h"
#include "enemies/AI_Orvella.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "player/Collaborators.h"
#include "player/ShippedGame.h"

namespace orv::test {
namespace {

constexpr float kCellar = 10.8f, kYard = 13.4f, kGround = 13.7f, kUpper = 16.6f, kAttic = 19.5f, kCaves = 8.1f;

struct ShippedAmbience : ShippedGame {
    void configure(SettingsStore& s) override { s.writeInt("CURVERSION", 2); }

    SceneObject* find(const std::string& path) const { return world->scene()->findPath(path); }
    BGManager* music() const { return world->scene()->findComponent<BGManager>(true); }
    // Walks forward with the stick until `done` holds; false after `limit` seconds.
    bool walkUntil(const std::function<bool()>& done, double limit) {
        holdStickForward();
        const bool reached = runUntil(done, limit);
        releaseStick();
        frames(2);
        return reached;
    }
    std::string zone() const {
        const BGManager* m = music();
        return std::string(m->InAttic ? "attic " : "") + (m->InHouse ? "house " : "") +
               (m->InOutside ? "outside " : "") + (m->InCellar ? "cellar " : "");
    }
};

TEST_F(ShippedAmbience, TheMusicFollowsThePlayerFromTheHouseIntoTheAtticOutIntoTheYardAndDownIntoTheCaves) {
    // Up the attic flight from the upper floor, behind the door an enemy
    // opened; crouched under its lintel, where the flight starts at once.
    find("House/HouseUpper/UpperOpenings/Door_Attic")->setActive(false);
    standAt({12.4f, kUpper, 11.5f}, 180);
    EXPECT_EQ(zone(), "house ");
    tapKey("C");
    ASSERT_TRUE(walkUntil([&] { return music()->InAttic; }, 8)) << "never reached the attic zone: " << zone();
    EXPECT_EQ(zone(), "attic ");
    EXPECT_GT(position().y, kAttic - 0.2f) << "the attic zone is at the top of the flight";
    tapKey("C");

    // Out of the garage through its open door, into the yard.
    find("House/HouseGround/Garage/GaragePort")->setActive(false);
    standAt({-4.0f, kYard, 6.0f}, 0);
    ASSERT_TRUE(walkUntil([&] { return music()->InHouse; }, 3)) << zone();
    EXPECT_EQ(zone(), "house ") << "inside the garage door the house again";
    ASSERT_TRUE(walkUntil([&] { return music()->InOutside; }, 4)) << zone();
    EXPECT_EQ(zone(), "outside ");
    EXPECT_GT(position().z, 7.8f) << "through the garage door";

    // From the caves' antechamber through the arch into the mom spider's cave.
    standAt({4.0f, kCaves, 17.4f}, 0);
    ASSERT_TRUE(walkUntil([&] { return music()->InCellar; }, 4)) << zone();
    EXPECT_EQ(zone(), "cellar ");

    // Back in through the back door of the house (the enemies open it).
    find("House/HouseGround/GroundOpenings/Door_Back")->setActive(false);
    standAt({9.25f, kYard, 14.0f}, 180);
    ASSERT_TRUE(walkUntil([&] { return music()->InOutside; }, 3)) << zone();
    ASSERT_TRUE(walkUntil([&] { return music()->InHouse; }, 4)) << zone();
}

struct ShippedCreak : ShippedAmbience {
    TriggerCreakNoise* creak() const { return find("House/HouseVolumes/CreakHall")->get<TriggerCreakNoise>(); }
    AudioSource* creakSound() const { return find("House/HouseVolumes/CreakHall")->get<AudioSource>(); }
    SceneObject* noise() const { return world->scene()->findWithTag("noiseobject"); }
};

TEST_F(ShippedCreak, TheHallBoardsCreakForOrvellaAndRestThreeSecondsBeforeTheyCreakAgain) {
    ASSERT_TRUE(creak() && creakSound());
    // Orvella patrols a bedroom upstairs.
    SceneObject* orvella = world->scene()->findIncludingInactive("OrvellaParent");
    AI_Orvella* ai = orvella->get<AI_Orvella>();
    orvella->setPosition({2.8f, kUpper, 2.6f});  // upstairs, out of sight of the hall
    orvella->setActive(true);
    ai->ChooseWaypoint();
    frames(5);
    ASSERT_EQ(noise(), nullptr);

    standAt({9.25f, kGround, 7.4f}, 0);
    ASSERT_TRUE(walkUntil([&] { return !creak()->CanCreak; }, 3)) << "the boards never creaked";
    const double creakedAt = world->time.time;
    SceneObject* heard = noise();
    ASSERT_NE(heard, nullptr) << "the creak leaves a noise for the enemies";
    EXPECT_NEAR(heard->position().z, 9.4f, 0.01f) << "at the boards";
    EXPECT_TRUE(creakSound()->isPlaying());
    ASSERT_TRUE(runUntil([&] { return ai->IsFollowingSound && ai->NoiseObj.get() == heard; }, 2))
        << "Orvella does not come to the creak";

    // Straight back over the boards: they stay quiet until their rest is over.
    world->scene()->destroy(heard);
    creakSound()->stop();
    standAt({9.25f, kGround, 7.4f}, 0);
    ASSERT_TRUE(walkUntil([&] { return position().z > 9.0f; }, 2));
    EXPECT_FALSE(creak()->CanCreak);
    EXPECT_EQ(noise(), nullptr) << "a second noise within 3 s";
    EXPECT_FALSE(creakSound()->isPlaying());
    ASSERT_TRUE(runUntil([&] { return creak()->CanCreak; }, 3));
    EXPECT_NEAR(world->time.time - creakedAt, 3.0, 0.1) << "ready again after its 3 s";

    standAt({9.25f, kGround, 7.4f}, 0);
    ASSERT_TRUE(walkUntil([&] { return !creak()->CanCreak; }, 3)) << "the rested boards creak again";
    EXPECT_NE(noise(), nullptr);
}

TEST_F(ShippedAmbience, TheHallClockStrikesWhenThePlayerPassesButNeverOverItself) {
    SceneObject* clock = find("House/HouseAmbience/Clock/Klocka");
    ASSERT_TRUE(clock);
    AudioSource* chime = clock->get<AudioSource>();
    auto passTheClock = [&] {
        standAt({9.6f, kGround, 4.0f}, 0);
        return walkUntil([&] { return position().z > 6.4f; }, 3);
    };
    ASSERT_TRUE(passTheClock());
    ASSERT_TRUE(chime->isPlaying()) << "the clock struck";
    EXPECT_TRUE(clock->get<Animation>()->isPlaying("Klocka")) << "its pendulum swings";
    SceneObject* heard = world->scene()->findWithTag("noiseobject");
    ASSERT_NE(heard, nullptr);
    world->scene()->destroy(heard);
    frames(1);

    // Past it again while it still strikes: no new strike, no new noise.
    const float playedSoFar = chime->time();
    ASSERT_TRUE(passTheClock());
    ASSERT_TRUE(chime->isPlaying());
    EXPECT_GT(chime->time(), playedSoFar) << "the chime was not started over";
    EXPECT_EQ(world->scene()->findWithTag("noiseobject"), nullptr);

    // Once it has died away, it strikes again.
    ASSERT_TRUE(runUntil([&] { return !chime->isPlaying(); }, 15));
    ASSERT_TRUE(passTheClock());
    EXPECT_TRUE(chime->isPlaying());
    EXPECT_NE(world->scene()->findWithTag("noiseobject"), nullptr);
}

struct ShippedBrokenFloor : ShippedAmbience {
    SceneObject* plank(int i) const {
        return world->scene()->findIncludingInactive("BrokenFloorPlank" + std::to_string(i));
    }
    TriggerBrokeFloor* floor() const { return world->scene()->findComponent<TriggerBrokeFloor>(true); }
};

TEST_F(ShippedBrokenFloor, ThePlayerSteppingOnTheRottenPlanksBreaksThemOnceAndFallsThrough) {
    TriggerBrokeFloor* f = floor();
    ASSERT_TRUE(f && !f->Broken);
    for (int i = 1; i <= 4; ++i) ASSERT_TRUE(plank(i)->get<Rigidbody>()->isKinematic);

    standAt({12.4f, kAttic, 5.7f}, 90);
    holdStickForward();
    ASSERT_TRUE(runUntil([&] { return f->Broken; }, 3)) << "the planks held";
    runUntil([&] { return position().x > 13.8f; }, 1);  // on, over the hole
    releaseStick();
    const int itemLayer = *layers::index("Item");
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FALSE(plank(i)->get<Rigidbody>()->isKinematic) << "plank " << i << " falls";
        EXPECT_EQ(plank(i)->layer(), itemLayer);
    }
    EXPECT_FALSE(find("House/HouseAmbience/BrokenFloor/BrokenFloorHold")->activeSelf());
    ASSERT_TRUE(runUntil([&] { return position().y < kUpper + 0.5f; }, 3)) << "the player falls through";

    // The plank laid over the hole later finds it broken already: nothing more happens.
    size_t sounds = world->scene()->findAllNamed("One shot audio").size();
    f->BreakPlanks();
    EXPECT_EQ(world->scene()->findAllNamed("One shot audio").size(), sounds) << "no second crash";

    seconds(7.2);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(plank(i), nullptr) << "plank " << i << " is cleared away";
    EXPECT_EQ(floor(), nullptr);
}

TEST_F(ShippedBrokenFloor, AnItemDroppedOnThePlanksBreaksThemAsThePlayerWould) {
    SceneObject* item = world->scene()->create("DroppedItem");
    item->setLayer(*layers::index("Item"));
    item->setPosition({14.0f, kAttic + 1.5f, 5.7f});
    item->add<BoxCollider>()->size = vec3(0.2f);
    item->add<Rigidbody>();
    ASSERT_TRUE(runUntil([&] { return floor()->Broken; }, 3)) << "the item fell on the planks and they held";
    EXPECT_FALSE(plank(1)->get<Rigidbody>()->isKinematic);
}

// The shotgun reaches the pantry's meat by its operation's name.
TEST_F(ShippedAmbience, TheMeatInThePantryBurstsWhenShot) {
    SceneObject* leg = world->scene()->find("Cowleg");
    ASSERT_TRUE(leg);
    SceneObject* parts = leg->findChild("RuinParts");
    ASSERT_TRUE(parts && !parts->activeSelf());
    ASSERT_TRUE(collab::call(leg, "CowlegRuin", "RuinMeat"));
    frames(1);
    EXPECT_EQ(world->scene()->find("Cowleg"), nullptr) << "the whole leg is gone";
    EXPECT_TRUE(parts->activeSelf());
    EXPECT_EQ(parts->parent(), nullptr) << "its pieces are free objects";
    EXPECT_TRUE(parts->findChild("CowlegBurst(Clone)")) << "the blood bursts among them";
    const float before = parts->children()[0]->position().y;
    seconds(1);
    EXPECT_LT(parts->children()[0]->position().y, before - 0.3f) << "the pieces fall";
}

TEST_F(ShippedAmbience, TheSkullFallsOffItsShelfAsThePlayerWalksUnder) {
    SceneObject* skull = find("House/HouseAmbience/SkullFalls/Skull");
    ASSERT_TRUE(skull);
    const float onTheShelf = skull->position().y;
    standAt({16.4f, kCellar, 7.4f}, 0);
    seconds(1);
    EXPECT_NEAR(skull->position().y, onTheShelf, 0.01f) << "it waits for the player";
    ASSERT_TRUE(walkUntil([&] { return !find("House/HouseAmbience/SkullFalls/SkullTrigger"); }, 3));
    seconds(1);
    EXPECT_LT(skull->position().y, onTheShelf - 0.5f) << "it fell";
}

}  // namespace
}  // namespace orv::test
