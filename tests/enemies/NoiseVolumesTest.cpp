// The house's volumes that act on noises and steps: noises moved out of
// places the enemies cannot reach while the player is near, and the
// enemies' footsteps on floor, gravel and water.
#include "ControllerFixture.h"
#include "enemies/EnemyFootstep.h"
#include "enemies/EnemyWaterStepFix.h"
#include "enemies/NoiseDropCheck.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/physics/Rigidbody.h"
#include "game/SettingsKeys.h"

namespace orv::test {
namespace {

// Runs the loaded scene and checks it through its public state: a spot is set, the world runs for
// a moment, then flags, positions and played clips are read. The first test moves the player and
// drops a noise, the second moves a bare object that carries only a footstep component and its
// audio source, and the third moves the enemy herself through a water volume. Within a test the
// cases share one world, so each starts from what the one before left behind. The constants are
// base heights to which the cases add small offsets: A + 1.2f is 20.7.
constexpr float A = 19.5f, U = 16.6f, G = 13.7f, C = 10.8f, Y = 13.4f, S = 8.1f;

class NoiseVolumes : public GameScene {
protected:
    void SetUp() override { start([](SettingsStore& s) { s.writeInt(keys::Orvella, 0); }); }
    SceneObject* player() { return at("Player"); }
};

// Cases come in pairs with the same volume and noise position, so only the player's place can
// change the outcome.
TEST_F(NoiseVolumes, ANoiseTheEnemiesCannotReachIsBroughtOutWhileThePlayerIsNear) {
    struct Case {
        const char* volume;
        vec3 noiseAt, playerAt;
        bool moved;
    } cases[] = {
        {"AtticSpiderNoiseCheck", {16.5f, A + 1.2f, 7.5f}, {9.0f, A + 0.6f, 6.5f}, true},
        {"AtticSpiderNoiseCheck", {16.5f, A + 1.2f, 7.5f}, {9.25f, U + 0.6f, 8.0f}, false},
        {"PitNoiseCheck", {11.2f, S + 1.0f, 25.2f}, {6.0f, S + 0.6f, 21.0f}, true},  // down the cave's pit
        {"PitNoiseCheck", {11.2f, S + 1.0f, 25.2f}, {4.0f, Y + 0.6f, 20.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.volume) + (c.moved ? " with the player near" : " with the player away"));
        player()->setActive(true);
        player()->setPosition(c.playerAt);
        // The volume needs some steps with the player in place before CanRepos is read and the
        // noise is made.
        runFor(0.2);
        const auto* check = at("House/HouseVolumes/" + std::string(c.volume))->get<NoiseDropCheck>();
        EXPECT_EQ(check->CanRepos, c.moved);
        SceneObject* noise = scene().instantiate(Template{{}, "NoiseObject"}, c.noiseAt, quat(1, 0, 0, 0));
        runFor(3);
        const vec3 respawn = check->RespawnPoint->position();
        // The expected spot depends on the case: the respawn point if the noise is moved,
        // otherwise where it was created.
        EXPECT_LT(flatDistance(noise->position(), c.moved ? respawn : c.noiseAt), 0.1f);
        EXPECT_TRUE(noise->get<Rigidbody>()->isKinematic) << "it landed";
        scene().destroy(noise);
        // Takes the player to a spot no case uses, so the next case's result comes from its own
        // position and not from the last one.
        player()->setPosition(vec3(2.2f, U + 0.6f, 10.4f));
        runFor(0.2);
    }
}

TEST_F(NoiseVolumes, EnemyStepsFollowTheGround) {
    SceneObject* feet = scene().create("TestFeet");
    auto* source = feet->add<AudioSource>();
    source->playOnAwake = false;
    auto* steps = feet->add<EnemyFootstep>();
    steps->FeetSource = source;
    auto clip = [&](const char* name) { return world->assets().load<AudioClip>(name); };
    // One clip per list leaves the step no choice, so the clip's name alone tells which list was
    // used.
    steps->House = {clip("footstep_wood_1")};
    steps->Grass = {clip("footstep_gravel_1")};
    steps->Water = {clip("footstep_water_1")};
    runFor(0.05);
    struct Case {
        vec3 at;
        bool inWater;
        // Expected CurrentGround: 1 goes with the House clip, 2 with Grass, 3 with Water.
        float ground;
        const char* clip;
    } cases[] = {
        {{4.0f, G + 0.5f, 1.2f}, false, 1, "footstep_wood_1"},
        {{4.0f, Y + 0.5f, 22.3f}, false, 2, "footstep_gravel_1"},    // the gravel path across the yard
        {{2.0f, C + 0.5f, 7.0f}, false, 3, "footstep_water_1"},     // the sauna's wet changing room
        {{4.0f, G + 0.5f, 1.2f}, true, 3, "footstep_water_1"},      // shallow water on a floor
        {{9.25f, G + 0.5f, 9.4f}, false, 1, "footstep_wood_1"},     // creaking boards
        {{4.0f, Y + 0.01f, 22.3f}, false, 2, "footstep_gravel_1"},   // her origin, on the ground between her feet
        {{4.0f, G + 0.01f, 1.2f}, false, 1, "footstep_wood_1"},
        {{4.0f, G + 3.0f, 1.2f}, false, 1, "footstep_wood_1"},      // nothing within reach: unchanged
    };
    // Order matters for the last case: at G + 3.0f no ground is found, so its 1 is carried over
    // from the case before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.y) + ", " + std::to_string(c.at.z));
        feet->setPosition(c.at);
        // Set by hand, before the run that updates the ground. The first and fourth cases share a
        // position, yet expect 1 and 3, so this flag must win over the floor.
        steps->InWater = c.inWater;
        runFor(0.05);
        EXPECT_EQ(steps->CurrentGround, c.ground);
        steps->SoundEffectStep();
        // Stops here if nothing was played, since back() on an empty list is undefined.
        ASSERT_FALSE(source->oneShots().empty());
        EXPECT_EQ(source->oneShots().back().clip->name, c.clip);
    }
}

TEST_F(NoiseVolumes, TheWaterFixPutsOrvellaInWaterWhileSheIsInIt) {
    SceneObject* her = orvella();
    // The search includes inactive objects because she is switched on only further down.
    auto* steps = her->getInChildren<EnemyFootstep>(true);
    runFor(0.05);
    ASSERT_EQ(at("House/HouseVolumes/EnemyWaterFixChanging")->get<EnemyWaterStepFix>()->OrvellaSteps.get(), steps)
        << "the volume found her steps through the enemy controller";
    her->setActive(true);
    struct Case {
        vec3 at;
        bool inWater;
    } cases[] = {{{2.0f, C, 7.0f}, true}, {{6.0f, C, 10.8f}, false}, {{2.0f, C, 6.0f}, true}};
    // In, out and in again: the flag must clear on leaving and be set once more on return.
    for (const Case& c : cases) {
        her->setPosition(c.at);
        runFor(0.1);
        EXPECT_EQ(steps->InWater, c.inWater) << c.at.x << ", " << c.at.z;
    }
    // Holds only because the last case leaves her in the water.
    EXPECT_EQ(steps->CurrentGround, 3) << "she steps in water on the changing room's floor";
}

}  // namespace
}  // namespace orv::test
