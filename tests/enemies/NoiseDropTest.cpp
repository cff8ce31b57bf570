// Dropped items' noises on the shipped house's floors: one noise object per
// enemy at a time, creaking floors heard by the player only, water silencing
// an item, items that sound once, self-destruction and the catch floor.
#include "ControllerFixture.h"
#include "enemies/NoisyDrop.h"
#include "enemies/SoundTrigger.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/SettingsKeys.h"

namespace orv::test {
namespace {

// Floor heights. The drop points below lie one metre above them, at y 14.7 for the living room and
// the hall and 11.8 for the sauna.
constexpr float G = 13.7f, C = 10.8f;
// The two points are 2.5 m apart, so a tolerance of 0.3 m tells which drop a noise belongs to.
const vec3 kLivingRoom{4.0f, G + 1.0f, 1.2f}, kLivingRoom2{6.5f, G + 1.0f, 1.2f};
const vec3 kCreakingHall{9.25f, G + 1.0f, 9.4f};
const vec3 kSaunaChanging{2.0f, C + 1.0f, 7.0f};

class NoiseDrop : public GameScene {
protected:
    // A house without Orvella, so that nobody takes the noises away.
    void SetUp() override {
        start([](SettingsStore& s) { s.writeInt(keys::Orvella, 0); });
        runFor(0.1);
        // The tests count noises exactly and take noises()[0], so one left over from the start
        // would spoil them.
        ASSERT_TRUE(scene().findAllWithTag("noiseobject").empty()) << "nothing in the house sounds by itself";
    }

    // An item as the player drops it: a falling box with its sound trigger on a child.
    SoundTrigger* item(vec3 at) {
        SceneObject* o = scene().create("TestItem");
        o->setLayer(*layers::index("Item"));
        o->setPosition(at);
        o->add<BoxCollider>()->size = vec3(0.2f);
        o->add<Rigidbody>();
        SceneObject* trigger = scene().create("SoundTrigger", o);
        trigger->add<BoxCollider>()->isTrigger = true;
        // Slightly larger than the solid box, it stands out 0.03 m on each side and so reaches
        // into the floor while the box rests on it.
        trigger->get<BoxCollider>()->size = vec3(0.26f);
        trigger->add<AudioSource>()->playOnAwake = false;
        auto* sound = trigger->add<SoundTrigger>();
        sound->Sounds = {world->assets().load<AudioClip>("item_drop_wood")};
        // With both files and AlertsGrandpa set, a landing can leave one noise for each enemy,
        // found under the two tags.
        sound->NoiseOBJ_Orvella.file = "NoiseObject";
        sound->NoiseOBJ_Grandpa.file = "NoiseObjectGrandpa";
        sound->AlertsGrandpa = true;
        return sound;
    }
    void drop(SoundTrigger& s, vec3 at) {
        s.object().parent()->setPosition(at);
        // Clears the speed of the previous fall, so the new one starts from rest.
        s.object().parent()->get<Rigidbody>()->setVelocity(vec3(0));
    }
    bool sounding(SoundTrigger& s) { return !s.get<AudioSource>()->oneShots().empty(); }
    // Whether the item plays its drop sound within the time of a drop.
    bool soundsWithin(SoundTrigger& s, double seconds = 1.5) {
        const double heard = runUntil([&] { return sounding(s); }, seconds);
        // Without this wait, the tail of one sound would count as the sound of the next drop. For
        // a silent item the condition holds from the start.
        runUntil([&] { return !sounding(s); }, 3);  // until it has ended
        return heard > 0;
    }
    std::vector<SceneObject*> noises(const char* tag = "noiseobject") { return scene().findAllWithTag(tag); }
};

TEST_F(NoiseDrop, ANewNoiseReplacesTheOldOne) {
    SoundTrigger* first = item(kLivingRoom);
    EXPECT_TRUE(soundsWithin(*first));
    ASSERT_EQ(noises().size(), 1u);
    // A Ref turns false once its object is destroyed, which a plain pointer could not show.
    Ref<SceneObject> old = noises()[0];
    EXPECT_TRUE(old->get<Rigidbody>()->isKinematic) << "it stays where it landed";
    EXPECT_LT(old->position().y, G + 0.3f);

    item(kLivingRoom2);
    runFor(1.5);
    EXPECT_FALSE(old) << "the first noise is gone";
    for (const char* tag : {"noiseobject", "noiseobiect"}) {
        SCOPED_TRACE(tag);
        ASSERT_EQ(noises(tag).size(), 1u) << "one noise for each enemy";
        EXPECT_LT(flatDistance(noises(tag)[0]->position(), kLivingRoom2), 0.3f) << "the newest";
    }
}

TEST_F(NoiseDrop, SheRunsToTheNewestNoise) {
    SceneObject* her = orvella();
    her->setPosition(vec3(9.25f, G, 9.0f));  // in the hall, the player out of play
    // SetUp starts the house without her, so she is put in place first and switched on by hand.
    her->setActive(true);
    orvellaAI()->ChooseWaypoint();
    runFor(0.5);
    item(kLivingRoom);
    // The first item has to land and sound before the second falls, so that she has an older noise
    // to give up.
    runFor(1.5);
    const vec3 secondAt{16.8f, G + 1.0f, 6.0f};  // the dining room
    item(secondAt);
    ASSERT_GT(runUntil([&] { return orvellaAI()->IsSearching; }, 20), 0) << "she never got to a noise";
    // The drops are about 13.7 m apart. She stops DistanceFromNav short of a noise, and 0.3 m more
    // allows for the item sliding as it lands.
    EXPECT_LT(flatDistance(her->position(), secondAt), orvellaAI()->DistanceFromNav + 0.3f);
}

TEST_F(NoiseDrop, ACreakingFloorSoundsButNoEnemyHearsIt) {
    SoundTrigger* s = item(kCreakingHall);
    // Hearing the sound first proves that the item landed, so the missing noises are due to the
    // floor and not to a failed drop.
    EXPECT_TRUE(soundsWithin(*s));
    EXPECT_TRUE(noises("noiseobject").empty());
    EXPECT_TRUE(noises("noiseobiect").empty());
}

TEST_F(NoiseDrop, WaterSilencesAnItemForGood) {
    SoundTrigger* s = item(kSaunaChanging);
    EXPECT_FALSE(soundsWithin(*s));
    EXPECT_TRUE(s->Stopped);
    // The same item goes on to two floors where a dry one is heard, so its silence there comes
    // from the earlier water.
    drop(*s, kLivingRoom);
    EXPECT_FALSE(soundsWithin(*s));
    drop(*s, kCreakingHall);
    EXPECT_FALSE(soundsWithin(*s));
    EXPECT_TRUE(noises().empty());
    EXPECT_TRUE(noises("noiseobiect").empty());
}

TEST_F(NoiseDrop, AnItemThatSoundsOnceStillMakesNoiseEveryDrop) {
    SoundTrigger* s = item(kLivingRoom);
    s->OnlyOnce = true;
    EXPECT_TRUE(soundsWithin(*s));
    EXPECT_EQ(s->TimesDropped, 1);
    EXPECT_EQ(s->object().parent()->layer(), *layers::index("Door"));
    // The places alternate, starting away from the first landing, so a noise left at the previous
    // spot would fail the distance check.
    for (vec3 at : {kLivingRoom2, kLivingRoom}) {
        Ref<SceneObject> before = noises()[0];
        drop(*s, at);
        EXPECT_FALSE(soundsWithin(*s)) << "no second sound";
        ASSERT_EQ(noises().size(), 1u);
        EXPECT_FALSE(before) << "a new noise object";
        EXPECT_LT(flatDistance(noises()[0]->position(), at), 0.3f);
    }
}

TEST_F(NoiseDrop, SelfDestructionFollowsTheDropSound) {
    struct Case {
        vec3 at;
        bool onlyOnce;
        double after;
    } cases[] = {
        {kLivingRoom, false, 10}, {kLivingRoom, true, 10}, {kCreakingHall, false, 10}, {kCreakingHall, true, 15},
    };
    // The delay is 10 s, except for an item that sounds once on the creaking floor, which takes 15
    // s.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.after) + (c.onlyOnce ? " once" : ""));
        SoundTrigger* s = item(c.at);
        s->OnlyOnce = c.onlyOnce;
        s->DestroyOnSound = true;
        // Held as a Ref to the parent because the item takes its trigger with it when it goes,
        // after which s must not be used.
        Ref<SceneObject> it = s->object().parent();
        const double landed = runUntil([&] { return sounding(*s); }, 3);
        ASSERT_GT(landed, 0);
        // runUntil gives the clock time at which its condition came true, not the time waited, so
        // the difference of two results is the delay.
        const double gone = runUntil([&] { return !it; }, 20);
        EXPECT_NEAR(gone - landed, c.after, 2 * dt);
    }
    SoundTrigger* wet = item(kSaunaChanging);
    wet->WaterDes = true;
    Ref<SceneObject> it = wet->object().parent();
    // An item in water makes no sound to time from, so the 15 s are counted from the moment it is
    // Stopped.
    const double fell = runUntil([&] { return wet->Stopped; }, 3);
    EXPECT_NEAR(runUntil([&] { return !it; }, 20) - fell, 15, 2 * dt);
}

TEST_F(NoiseDrop, AnItemThatFallsOutOfTheWorldComesBack) {
    SceneObject* reset = at("House/HouseVolumes/ResetFloor");
    SoundTrigger* s = item(reset->position() + vec3(0, 3, 0));
    // Falling can't raise the item, so a height above G means it was moved back. This relies on
    // its start, three metres over ResetFloor, being below G.
    ASSERT_GT(runUntil([&] { return s->object().parent()->position().y > G; }, 5), 0);
    EXPECT_LT(glm::length(s->object().parent()->position() - s->SpawnBack->position()), 0.3f);
    EXPECT_EQ(s->SpawnBack->name(), "ObjectResetPoint");
}

}  // namespace
}  // namespace orv::test
