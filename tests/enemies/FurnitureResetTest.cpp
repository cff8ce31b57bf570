// The furniture reset in the shipped house: the 26 props are found, what
// was knocked over or pushed stands in place again after CleanUp and at a
// new day, and falls and makes noise again.
#include "ControllerFixture.h"
#include "enemies/SoundTrigger.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/SettingsKeys.h"
#include "player/TriggerFall.h"

namespace orv::test {
namespace {

using FurnitureReset = GameScene;

// Ties a prop's scene name to two pointers to members of Furniture, so that one loop can reach the
// live reference (f.*p.ref) and the start position kept for it (f.*p.startPos).
struct Prop {
    const char* name;
    Ref<SceneObject> Furniture::*ref;
    vec3 Furniture::*startPos;
};
// The name Door gives {"Door", &Furniture::Door, &Furniture::StartPosDoor}, so the scene name, the
// reference and the StartPos field have to share one spelling.
#define ORV_TEST_PROP(name) {#name, &Furniture::name, &Furniture::StartPos##name},
const Prop kProps[] = {ORV_FURNITURE_PROPS(ORV_TEST_PROP)};
#undef ORV_TEST_PROP

TEST_F(FurnitureReset, ThePropsStandStillAndQuietUntilTouched) {
    start([](SettingsStore& s) { s.writeInt(keys::Orvella, 0); });
    // Three seconds of physics let a badly placed prop slip or topple before it is measured.
    runFor(3);
    Furniture& f = *furniture();
    for (const Prop& p : kProps) {
        SCOPED_TRACE(p.name);
        SceneObject* o = (f.*p.ref).get();
        ASSERT_TRUE(o);
        EXPECT_LT(glm::length(o->position() - f.*p.startPos), 0.01f) << "it stands where it stood at start";
    }
    // Orvella's noises carry the first tag and Grandpa's the second, with its odd spelling, so
    // both lookups are needed to show that the house is quiet.
    EXPECT_TRUE(scene().findAllWithTag("noiseobject").empty());
    EXPECT_TRUE(scene().findAllWithTag("noiseobiect").empty());
}

TEST_F(FurnitureReset, EveryPropGoesBackButTheDoor) {
    start([](SettingsStore& s) { s.writeInt(keys::Orvella, 0); });
    runFor(0.5);
    Furniture& f = *furniture();
    struct Pose {
        vec3 pos;
        quat rot;
    };
    // Filled in the order of kProps, so before[i] is the pose of kProps[i] in the second loop. The
    // ASSERTs leave the test on a missing prop, which keeps the two in step.
    std::vector<Pose> before;
    ASSERT_EQ(std::size(kProps), 26u);
    for (const Prop& p : kProps) {
        SCOPED_TRACE(p.name);
        SceneObject* o = (f.*p.ref).get();
        ASSERT_TRUE(o);
        EXPECT_EQ(o->name(), p.name);
        before.push_back({o->position(), o->rotation()});
        // The push is about 0.64 m, far beyond the 1e-3 allowed below, so a prop that was not
        // reset can't pass for one that was.
        o->setPositionAndRotation(o->position() + vec3(0.4f, 0.5f, 0), math::fromEuler(vec3(0, 0, 90)));
    }
    // No frame runs between the push, the reset and the checks, so the poses are compared just as
    // CleanUp leaves them.
    f.CleanUp();
    for (size_t i = 0; i < std::size(kProps); ++i) {
        SCOPED_TRACE(kProps[i].name);
        SceneObject* o = (f.*kProps[i].ref).get();
        const bool back = glm::length(o->position() - before[i].pos) < 1e-3f;
        EXPECT_EQ(back, std::string(kProps[i].name) != "Door") << "the door is shut by the day cycle instead";
        if (back) {
            // A quaternion and its negative are the same rotation, hence the absolute value. A dot
            // product of 0.9999 allows a turn of about 1.6 degrees.
            EXPECT_GT(std::abs(glm::dot(o->rotation(), before[i].rot)), 0.9999f);
        }
    }
}

TEST_F(FurnitureReset, AKnockedOverCandlestickStandsAgainTheNextDay) {
    startFirstDay([](SettingsStore& s) { s.writeInt(keys::Orvella, 0); });
    SceneObject* candle = at("House/HouseFurniture/CandleStick1");
    const vec3 stood = candle->position();
    auto* fall = candle->get<TriggerFall>();
    auto* noise = candle->getInChildren<SoundTrigger>();

    // An item knocks it off the dining table onto the floor.
    SceneObject* bump = scene().create("Bump");
    bump->setLayer(*layers::index("Item"));
    bump->add<BoxCollider>()->size = vec3(0.1f);
    // A kinematic box hangs where it is put instead of falling, so it still overlaps the
    // candlestick during the 0.1 s before it is destroyed.
    bump->add<Rigidbody>()->isKinematic = true;
    bump->setPosition(stood + vec3(0, 0.1f, 0));
    runFor(0.1);
    scene().destroy(bump);
    ASSERT_TRUE(fall->Fell);
    fall->Rigidbody->setVelocity(vec3(-2.5f, 0.5f, 0));  // the bump throws it off the table
    ASSERT_GT(runUntil([&] { return scene().findWithTag("noiseobject") != nullptr; }, 3), 0) << "it lands noisily";
    // Half a metre down means it left the table, not that it tipped over on top of it.
    EXPECT_LT(candle->position().y, stood.y - 0.5f);
    noise->TimesDropped = 1;  // as an item that sounds once leaves it

    status()->NormalDeath();
    ASSERT_GT(runUntil([&] { return at("GameFlow/BedRig")->activeSelf(); }, 10), 0);
    EXPECT_LT(glm::length(candle->position() - stood), 1e-3f);
    EXPECT_FALSE(fall->Fell);
    EXPECT_TRUE(fall->Rigidbody->isKinematic);
    EXPECT_EQ(noise->TimesDropped, 0);
    // A body left loose by the reset would fall or drift within this second.
    runFor(1);
    EXPECT_LT(glm::length(candle->position() - stood), 1e-3f) << "held in place again";
}

TEST_F(FurnitureReset, ResetsFollowEachPropsRow) {
    start([](SettingsStore& s) { s.writeInt(keys::Orvella, 0); });
    runFor(0.1);
    struct Case {
        const char* name;
        bool noise, falling;
    } cases[] = {{"CandleStick2", true, true}, {"Can", true, true}, {"Tav2", false, true},
                 {"T3", false, true},          {"Ped", true, false}, {"Doll", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = scene().findIncludingInactive(c.name);
        auto* noise = o->getInChildren<SoundTrigger>(true);
        auto* fall = o->get<TriggerFall>();
        // Presence is checked against the row first, so a null pointer below means a part the prop
        // is not meant to have.
        ASSERT_EQ(noise != nullptr, c.noise);
        ASSERT_EQ(fall != nullptr, c.falling);
        // The values set here are the opposite of those expected after CleanUp, so the checks pass
        // only if the reset really happened.
        if (noise) noise->TimesDropped = 1;
        if (fall) {
            fall->Fell = true;
            fall->Rigidbody->isKinematic = false;
        }
        furniture()->CleanUp();
        if (noise) {
            EXPECT_EQ(noise->TimesDropped, 0);
        }
        if (fall) {
            EXPECT_FALSE(fall->Fell);
            EXPECT_TRUE(fall->Rigidbody->isKinematic);
        }
    }
}

}  // namespace
}  // namespace orv::test
