// The scale in the workshop, played: items dropped onto its plate weigh it
// down, the display counts the kilograms up, the lamp turns green at 5 kg and
// the hatch in the wall opens, for good, the first time.
#include <cmath>

#include "PropsFixture.h"
#include "engine/core/Layers.h"
#include "engine/core/MeshRenderer.h"
#include "game/ItemSpawn.h"
#include "interaction/SegmentDisplay.h"
#include "interaction/WeightController.h"

namespace orv::test {
namespace {

constexpr const char* scalePath = "House/HouseProps/CellarProps/WeightScale";
const vec3 plateTop(10.8f, 10.92f, 3.6f);
// In the workshop west of the scale, facing west: nothing within a metre of the view.
const vec3 besideScale(9.2f, 10.8f, 3.6f);
const vec4 green(0, 1, 0, 1), red(1, 0, 0, 1);

struct WeightPlate : PropsFixture {
    WeightController* wc = nullptr;
    SceneObject* hinge = nullptr;

    void SetUp() override {
        PropsFixture::SetUp();
        wc = at(std::string(scalePath) + "/WeightPlate").get<WeightController>();
        hinge = &at("House/HouseProps/CellarProps/ItemLucka/Hinge");
        ASSERT_TRUE(wc);
        standAt(besideScale, 270);
    }

    vec4 lamp() const { return wc->Lamp->material->color; }
    std::string display() const { return wc->TextKG->text; }
    float hatchAngle() const { return hinge->localEulerAngles().y; }

    // The held item dropped with Space, thrown down onto the plate from half a metre.
    void throwOntoPlate() {
        SceneObject& drop = *pickRay().DropP;
        drop.setPositionAndRotation(plateTop + vec3(0, 0.45f, 0), math::lookRotation(vec3(0, -1, 0), vec3(0, 0, 1)));
        tapKey("Space");
    }
    // What a drop of that item number leaves, put down onto a quarter of the
    // plate (0..3) with a gentle push, left to settle.
    void dropOnPlate(int number, int quarter) {
        const vec3 off(quarter % 2 ? 0.13f : -0.13f, 0.3f, quarter / 2 ? 0.13f : -0.13f);
        SceneObject* copy = scene().instantiate(pickRay().ItemDrop, plateTop + off,
                                                math::lookRotation(vec3(0, -1, 0), vec3(0, 0, 1)));
        copy->get<ItemSpawn>()->CountItem = float(number);
        copy->get<ItemSpawn>()->DropForceItem = 0.5f;
        seconds(0.4);
    }
    // Looks at an item lying on the plate and picks it up; returns its tag.
    std::string pickOffPlate() {
        for (SceneObject* o : scene().roots())
            if (o->layer() == *layers::index("Item") && glm::distance(o->position(), plateTop) < 0.4f) {
                aim(pickRay().object(), o->position());
                frames(1);
                aim(pickRay().object(), o->position());
                tapKey("E");
                frames(2);  // the item's collider leaves the volume once it is gone
                return pickRay().H_CB->activeSelf() ? "carbattery" : pickRay().H_EP->activeSelf() ? "topplock" : "";
            }
        return "";
    }
};

TEST_F(WeightPlate, CarBatteryAndEnginePartOpenTheHatchTwoSecondsAfterLandingAndItStaysOpen) {
    EXPECT_EQ(display(), "0.0 KG");
    EXPECT_EQ(lamp(), red);
    EXPECT_FALSE(wc->IfOpen);

    take("carbattery");
    ASSERT_TRUE(pickRay().H_CB->activeSelf());
    throwOntoPlate();
    ASSERT_TRUE(runUntil([&] { return wc->MaxWeight > 0; }, 2)) << "the car battery never landed on the plate";
    const double landed = world->time.time;
    take("topplock");
    ASSERT_TRUE(pickRay().H_EP->activeSelf());
    throwOntoPlate();
    ASSERT_TRUE(runUntil([&] { return wc->carbattery && wc->engine; }, 1));
    EXPECT_FLOAT_EQ(wc->MaxWeight, 6.5f);

    // 2.5 kg a second from the first landing: 5 kg at two seconds.
    ASSERT_TRUE(runUntil([&] { return wc->IfOpen; }, 3));
    EXPECT_NEAR(world->time.time - landed, 2.0, 2.5 * frameTime);
    EXPECT_EQ(lamp(), green);
    EXPECT_TRUE(at("House/HouseProps/CellarProps/ItemLucka").get<Animation>()->isPlaying("OpenItemLucka"));
    seconds(1.5);
    EXPECT_EQ(display(), "6.5 KG");
    EXPECT_NEAR(hatchAngle(), 100, 1);

    // Both taken off the plate by hand: each weight goes once, the hatch stays open.
    const std::string first = pickOffPlate();
    ASSERT_TRUE(first == "carbattery" || first == "topplock") << "nothing was picked up off the plate";
    EXPECT_FLOAT_EQ(wc->MaxWeight, first == "carbattery" ? 3.5f : 3.0f);
    EXPECT_FALSE(first == "carbattery" ? wc->carbattery : wc->engine);
    const std::string second = pickOffPlate();
    EXPECT_NE(second, first);
    EXPECT_FLOAT_EQ(wc->MaxWeight, 0);
    seconds(3);
    EXPECT_EQ(display(), "0.0 KG");
    EXPECT_EQ(lamp(), red);
    EXPECT_TRUE(wc->IfOpen);
    EXPECT_NEAR(hatchAngle(), 100, 1) << "the hatch never closes again";
}

struct KindsCase {
    const char* name;
    std::vector<int> items;  // item numbers dropped
    float kg;
};

TEST_F(WeightPlate, EachKindWeighsOnceAndWeightlessItemsWeighNothing) {
    const KindsCase cases[] = {
        {"the three vases are three kinds", {46, 47, 48}, 3},
        {"two of one kind count once", {3, 3}, 1},
        {"keys and codes weigh nothing", {15, 11}, 0},
        {"chain cutter, pliers and book", {10, 2, 6}, 3.7f},
    };
    for (const KindsCase& c : cases) {
        SCOPED_TRACE(c.name);
        int quarter = 0;
        for (int number : c.items) dropOnPlate(number, quarter++);
        seconds(0.5);
        EXPECT_NEAR(wc->MaxWeight, c.kg, 1e-4f);
        // Cleared off the plate by hand again.
        for (SceneObject* o : scene().roots())
            if (o->layer() == *layers::index("Item") && glm::distance(o->position(), plateTop) < 0.5f)
                scene().destroy(o);
        frames(2);
        EXPECT_NEAR(wc->MaxWeight, 0, 1e-4f);
    }
}

TEST_F(WeightPlate, ExactlyTheUnlockWeightSettlesThereWithTheLampSteadyGreen) {
    dropOnPlate(4, 0);   // gasoline can, 2
    dropOnPlate(14, 1);  // hammer, 1
    dropOnPlate(51, 2);  // wrench, 1
    dropOnPlate(3, 3);   // battery, 1
    seconds(3);
    ASSERT_FLOAT_EQ(wc->MaxWeight, 5);
    for (int i = 0; i < 60; ++i) {
        frames(1);
        ASSERT_EQ(wc->Weight, 5) << "frame " << i;
        ASSERT_EQ(lamp(), green) << "frame " << i;
    }
    EXPECT_EQ(display(), "5.0 KG");
    EXPECT_TRUE(wc->IfOpen);
}

TEST_F(WeightPlate, ABrokenPlateWeighsShowsAndOpensNothing) {
    wc->StillIntact = false;
    wc->TextKG->text = "dark";
    dropOnPlate(8, 0);   // car battery
    dropOnPlate(44, 3);  // engine part
    seconds(3);
    EXPECT_EQ(wc->MaxWeight, 0);
    EXPECT_EQ(display(), "dark");
    EXPECT_FALSE(wc->IfOpen);
    EXPECT_NEAR(hatchAngle(), 0, 0.1f);
}

TEST_F(WeightPlate, TheDisplayChangesOnlyWhenTheWeightMovedMoreThanAHundredthAndShowsItsDigits) {
    wc->TextKG->text = "unchanged";
    wc->MaxWeight = 0.008f;
    seconds(0.5);
    EXPECT_EQ(display(), "unchanged");
    wc->MaxWeight = 2.5f;
    seconds(2);
    EXPECT_EQ(display(), "2.5 KG");

    // The digits on the scale's face: "2.5" right-aligned, the point after the 2.
    SceneObject& digits = at(std::string(scalePath) + "/Display/Digits");
    auto lit = [&](int cell, const char* segment) {
        return digits.children()[size_t(cell)]->findChild(segment)->activeSelf();
    };
    EXPECT_FALSE(lit(0, "A") || lit(0, "G") || lit(1, "A")) << "the first two cells are blank";
    for (const char* s : {"A", "B", "G", "E", "D"}) EXPECT_TRUE(lit(2, s)) << "2: " << s;
    EXPECT_FALSE(lit(2, "C") || lit(2, "F"));
    EXPECT_TRUE(lit(2, "DP"));
    for (const char* s : {"A", "F", "G", "C", "D"}) EXPECT_TRUE(lit(3, s)) << "5: " << s;
    EXPECT_FALSE(lit(3, "B") || lit(3, "E") || lit(3, "DP"));
}

}  // namespace
}  // namespace orv::test
