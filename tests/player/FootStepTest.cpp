// Footsteps: the floor test picks the set of sounds, the walking clip's
// events play them.
#include "PlayerFixture.h"

#include <set>

#include "engine/audio/AudioSource.h"
#include "player/NormalFeet.h"

namespace orv::test {
namespace {

// Thin tiles on the wooden floor, 4 m apart along z.
constexpr const char* floors = R"(
    {"name": "Gravel", "tag": "grus", "static": true, "position": [0, 0.01, 6],
     "components": [{"type": "BoxCollider", "size": [4, 0.02, 4]}]},
    {"name": "Pond", "tag": "water", "static": true, "position": [0, 0.01, 10],
     "components": [{"type": "BoxCollider", "size": [4, 0.02, 4]}]},
    {"name": "Creaky", "tag": "Noice", "static": true, "position": [0, 0.01, 14],
     "components": [{"type": "BoxCollider", "size": [4, 0.02, 4]}]},
    {"name": "Rug", "static": true, "position": [0, 0.01, 18],
     "components": [{"type": "BoxCollider", "size": [4, 0.02, 4]}]})";

struct FootStepTest : PlayerFixture {
    AudioSource* feet() const { return steps->FeetManager.get(); }
    // Stands on the spot, steps once and names the sound played.
    std::string stepAt(float z) {
        // The tiles' tops are at 0.02 m, so 0.1 m puts the player just above any of them. The five
        // frames let the body settle and the floor underfoot be noticed before the step.
        player->setPosition({0, 0.1f, z});
        frames(5);
        // Stopping clears what earlier steps left, so an empty list after PlaySound means that
        // this step was silent.
        feet()->stop();
        steps->PlaySound();
        return feet()->oneShots().empty() ? "" : feet()->oneShots().back().clip->name;
    }
};

struct FloorCase {
    const char* name;
    float z;
    const char* sounds;  // the start of the sound's name; "" for none
};

TEST_F(FootStepTest, TheFloorUnderfootPicksTheSounds) {
    // In walking order: a tag the floor test does not know keeps the last set.
    const FloorCase cases[] = {
        {"wooden floor", 0, "footstep_"},  // wood or an odd creak
        {"gravel outside", 6, "footstep_gravel_"},
        {"water", 10, "footstep_water_"},
        {"a noisy floor is indoor floor", 14, "footstep_"},
        {"an untagged rug keeps the last", 18, "footstep_"},
        {"back on gravel", 6, "footstep_gravel_"},
        {"an untagged rug keeps gravel", 18, "footstep_gravel_"},
    };
    load(floors);
    for (const FloorCase& c : cases) {
        SCOPED_TRACE(c.name);
        // rfind with position 0 looks only at the start of the name, so a result of 0 means
        // "begins with". Eight steps are taken because the sound varies from one step to the next.
        for (int i = 0; i < 8; ++i) EXPECT_EQ(stepAt(c.z).rfind(c.sounds, 0), 0u) << stepAt(c.z);
    }
    // The walk ends on the rug after gravel, so the gravel flag must still be set and the other
    // two clear.
    EXPECT_TRUE(steps->Outside);
    EXPECT_FALSE(steps->House || steps->Water);
}

TEST_F(FootStepTest, IndoorsAllFiveSoundsComeUpAndNightmareModeHasItsOwn) {
    load();
    std::set<std::string> normal, nightmare;
    // Were the five equally likely, a given one would stay unheard through 60 steps with a chance
    // of 0.8^60, about 1.5 in a million.
    for (int i = 0; i < 60; ++i) normal.insert(stepAt(0));
    world->settings().writeInt("Textures", 1);
    for (int i = 0; i < 60; ++i) nightmare.insert(stepAt(0));
    const std::set<std::string> woodAndCreak = {"footstep_wood_1", "footstep_wood_2", "footstep_wood_3",
                                                "footstep_wood_4", "footstep_creak_1"};
    const std::set<std::string> creaks = {"footstep_creak_1", "footstep_creak_2", "footstep_creak_3",
                                          "footstep_creak_4", "footstep_wood_4"};
    // Comparing whole sets catches a missing sound as well as a stray one. A mix of the two modes
    // would show, though they share footstep_creak_1 and footstep_wood_4.
    EXPECT_EQ(normal, woodAndCreak);
    EXPECT_EQ(nightmare, creaks);
}

TEST_F(FootStepTest, WithNoFloorKnownThereIsNoSound) {
    load();
    // No frame may run between this and PlaySound, or the wooden floor could set the flag again.
    steps->House = false;
    steps->PlaySound();
    EXPECT_TRUE(feet()->oneShots().empty());
}

TEST_F(FootStepTest, TheWalkingClipStepsTwicePerCycleOnTheFloorUnderfoot) {
    load(floors);
    player->setPosition({0, 0.1f, 6});  // on gravel
    world->input.setMoveAxis({0.001f, 0});  // barely: stays on the tile, the clip runs at 0.45
    frames(5);
    fps->CameraAnim->play("HeadBobAnimation");
    // A sound stays listed for several frames, so voices are counted by id, each once.
    std::set<uint64_t> voices;
    std::set<std::string> names;
    // At 0.45 speed a clip of 0.9 s would take 2 s, and the loop below would run 240 frames.
    const double cycle = fps->CameraAnim->getClipLength("HeadBobAnimation") / 0.45;
    for (int i = 0; i < int(2 * cycle / frameTime); ++i) {
        frames(1);
        for (const AudioVoice& v : feet()->oneShots()) {
            voices.insert(v.id);
            // The first 16 characters are exactly "footstep_gravel_", which drops the variant's
            // number.
            names.insert(v.clip->name.substr(0, 16));
        }
    }
    EXPECT_EQ(voices.size(), 4u) << "two cycles, two steps each";
    EXPECT_EQ(names, std::set<std::string>{"footstep_gravel_"});
}

TEST_F(FootStepTest, ACharactersFeetPlayOneOfItsSounds) {
    load(R"({"name": "Walker", "components": [{"type": "AudioSource", "playOnAwake": false},
              {"type": "NormalFeet", "Sounds": ["orvella_footstep_1", "orvella_footstep_2"]}]})");
    SceneObject* walker = world->scene()->find("Walker");
    std::set<std::string> heard;
    for (int i = 0; i < 30; ++i) {
        walker->get<AudioSource>()->stop();
        walker->get<NormalFeet>()->PlayThem();
        // An assert, since the next line reads element 0.
        ASSERT_EQ(walker->get<AudioSource>()->oneShots().size(), 1u);
        heard.insert(walker->get<AudioSource>()->oneShots()[0].clip->name);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"orvella_footstep_1", "orvella_footstep_2"}));
}

}  // namespace
}  // namespace orv::test
