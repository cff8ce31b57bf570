// The prison cell and the boarded arch of the shipped cellar: the player walks
// into the cell and is shut in, the noise calls Orvella, who smashes the bars
// out until the door falls; Orvella walking through the arch breaks its planks.
#include "enemies/AI_Orvella.h"
#include "enemies/EnemyController.h"
#include "enemies/PrisonCaptureTrigger.h"
#include "enemies/PrisondoorOrvella.h"
#include "enemies/SprintRemovesItself.h"
#include "engine/anim/Animation.h"
#include "engine/physics/Rigidbody.h"
#include "interaction/PlankFall.h"
#include "player/ShippedGame.h"

namespace orv::test {
namespace {

constexpr float cellar = 10.8f;

struct ShippedPrisonTest : ShippedGame {
    EnemyController* ec = nullptr;
    AI_Orvella* orvella = nullptr;
    PrisonCaptureTrigger* cell = nullptr;
    SceneObject* door = nullptr;

    void configure(SettingsStore& s) override { s.writeInt("Orvella", 1); }
    void SetUp() override {
        ShippedGame::SetUp();
        if (HasFatalFailure()) return;
        Scene& scene = *world->scene();
        ec = findEnemyController(scene);
        ASSERT_TRUE(ec && ec->Orvella);
        orvella = ec->Orvella->get<AI_Orvella>();
        cell = scene.findComponent<PrisonCaptureTrigger>(true);
        ASSERT_TRUE(orvella && cell && cell->PrisonDoor && cell->CamLamp);
        door = cell->PrisonDoor.get();
        // She waits upstairs until the test calls her.
        orvella->Agent->warp(vec3(9.0f, 16.6f, 4.0f));
    }
    // From the corridor, the player walks south through the open cell door.
    void walkIntoTheCell() {
        standAt({6.0f, cellar, 10.8f}, 180);
        holdStickForward();
        ASSERT_TRUE(runUntil([&] { return cell->Locked; }, 4)) << "the cell never shut";
        seconds(0.4);
        releaseStick();
    }
    bool barsOut() const {
        auto* bars = door->get<PrisondoorOrvella>();
        return bars->Sprint1 && !bars->Sprint1->Sprint->get<Rigidbody>()->isKinematic &&
               !bars->Sprint2->Sprint->get<Rigidbody>()->isKinematic;
    }
};

TEST_F(ShippedPrisonTest, SteppingInSlamsTheDoorAndCallsBothEnemies) {
    walkIntoTheCell();
    EXPECT_TRUE(door->get<Animation>()->isPlaying("prisondoorClose") || position().z < 9.4f);
    EXPECT_TRUE(world->scene()->findWithTag("noiseobject")) << "Orvella's noise";
    EXPECT_TRUE(world->scene()->findWithTag("noiseobiect")) << "Grandpa's noise";
    seconds(1);
    // Shut in, the player's clicks only rattle the door.
    standAt({6.0f, cellar, 8.6f}, 0);
    tapKey("E");
    EXPECT_TRUE(door->get<Animation>()->isPlaying("prisondoorLocked"));
    seconds(1);
    EXPECT_TRUE(cell->Locked);
    EXPECT_FALSE(cell->StoppedStuff);
    EXPECT_GT(position().z, 7) << "still in the cell";
    EXPECT_LT(position().z, 9.4f);
    // The camera's lamp blinks green about once a second.
    Material* lamp = cell->CamLamp->material.get();
    int greens = 0;
    bool wasGreen = false;
    for (int i = 0; i < 5 * 60; ++i) {
        frames(1);
        bool green = lamp->color == vec4(0, 1, 0, 1);
        if (green && !wasGreen) ++greens;
        wasGreen = green;
    }
    EXPECT_GE(greens, 4);
    EXPECT_LE(greens, 5);
}

TEST_F(ShippedPrisonTest, OrvellaComesToTheNoiseAndSmashesTheBarsTillTheDoorFalls) {
    walkIntoTheCell();
    standAt({6.0f, cellar, 7.0f}, 0);
    // She comes down the corridor to the cell.
    ASSERT_TRUE(orvella->Agent->warp(vec3(13.0f, cellar, 11.0f)));
    auto atTheDoor = [&] { return orvella->IsOpeningDoor && glm::distance(ec->Orvella->position(), door->position()) < 4; };
    ASSERT_TRUE(runUntil(atTheDoor, 20)) << "she never worked on the cell door";
    const double startedAt = world->time.time;
    ASSERT_TRUE(runUntil([&] { return barsOut(); }, 5)) << "she never smashed the bars";
    EXPECT_NEAR(world->time.time - startedAt, 2, 0.1) << "three tries, the smack after 2 s";
    frames(2);
    EXPECT_EQ(cell->Sprints, 2);
    EXPECT_TRUE(cell->StoppedStuff);
    EXPECT_FALSE(door->get<Rigidbody>()->isKinematic) << "the door falls";
    EXPECT_TRUE(cell->CollFall->activeSelf());
    auto* bars = door->get<PrisondoorOrvella>();
    EXPECT_EQ(bars->Sprint1->object().name(), "No");
    EXPECT_EQ(bars->Sprint2->object().name(), "No");
    // Broken, the cell is harmless: the lamp stays red (after the last blink's half second).
    seconds(0.6);
    for (int i = 0; i < 3 * 60; ++i) {
        frames(1);
        ASSERT_EQ(cell->CamLamp->material->color, vec4(1, 0, 0, 1)) << "no blink after the door fell";
    }
}

TEST_F(ShippedPrisonTest, OrvellaWalkingThroughTheBoardedArchBreaksItsPlanks) {
    Scene& scene = *world->scene();
    std::vector<PlankFall*> planks;
    for (int i = 1; i <= 3; ++i) {
        SceneObject* plank = scene.findPath("House/HouseSauna/BoardedArch/ArchPlank" + std::to_string(i));
        ASSERT_TRUE(plank && plank->get<PlankFall>());
        ASSERT_TRUE(plank->get<Rigidbody>()->isKinematic) << "nailed up";
        planks.push_back(plank->get<PlankFall>());
    }
    // The player walks under them unharmed.
    standAt({9.55f, cellar, 3.8f}, 0);
    holdStickForward();
    seconds(1.2);
    releaseStick();
    EXPECT_GT(position().z, 6) << "walked through into the boiler room";
    for (PlankFall* plank : planks) EXPECT_TRUE(plank->object().get<Rigidbody>()->isKinematic);
    // A noise in the boiler room calls her through the arch.
    standAt({9.55f, cellar, 8.5f}, 0);
    ASSERT_TRUE(orvella->Agent->warp(vec3(9.55f, cellar, 2.0f)));
    Template noise;
    noise.file = "NoiseObject";
    scene.instantiate(noise, vec3(9.55f, cellar + 0.5f, 7.5f), quat(1, 0, 0, 0));
    ASSERT_TRUE(runUntil([&] { return ec->Orvella->position().z > 6.2f; }, 10)) << "she never came through";
    for (PlankFall* plank : planks) {
        EXPECT_FALSE(plank->object().get<Rigidbody>()->isKinematic);
        EXPECT_EQ(plank->object().name(), "BrokePlank");
        EXPECT_TRUE(plank->object().compareTag("plankawalk")) << "a plank item now";
    }
}

}  // namespace
}  // namespace orv::test
