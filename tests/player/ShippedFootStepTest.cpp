// Footsteps in the shipped house: walking on each kind of floor plays that
// floor's sounds, from the walking clip's own events.
#include "ShippedGame.h"

#include <set>

#include "engine/audio/AudioSource.h"

namespace orv::test {
namespace {

struct FloorCase {
    const char* name;
    vec3 feet;       // where the walk starts, facing north with room ahead
    bool house, outside, water;
    std::set<std::string> sounds;  // what may be heard there
};

const std::set<std::string> indoor = {"footstep_wood_1", "footstep_wood_2", "footstep_wood_3", "footstep_wood_4",
                                      "footstep_creak_1"};

TEST_F(ShippedGame, EachFloorOfTheHouseHasItsOwnFootsteps) {
    // In walking order, so that each floor changes the set of the one before.
    const FloorCase cases[] = {
        {"the sauna's wet changing room (water)", {2.0f, 10.8f, 5.2f}, false, false, true,
         {"footstep_water_1", "footstep_water_2", "footstep_water_3", "footstep_water_4"}},
        {"the upper hall's boards (golv)", {9.25f, 16.6f, 0.8f}, true, false, false, indoor},
        {"the backyard's lawn (grus)", {25.0f, 13.4f, 2.0f}, false, true, false,
         {"footstep_gravel_1", "footstep_gravel_2", "footstep_gravel_3", "footstep_gravel_4"}},
        {"the upper hall's creaking boards (Noice)", {9.25f, 16.6f, 3.2f}, true, false, false, indoor},
    };
    AudioSource* feet = steps->FeetManager.get();
    ASSERT_TRUE(feet);
    for (const FloorCase& c : cases) {
        SCOPED_TRACE(c.name);
        standAt(c.feet, 0);
        // A slow walk, a fifth of the stick: 1.2 m/s, a step every 0.6 s.
        frameWith([&](Input& in) { in.touchBegin(1, stickCentre()); });
        frameWith([&](Input& in) { in.touchMove(1, stickCentre() + vec2(0, 0.1f * stickSize().y)); });
        std::set<uint64_t> before, heard;  // the last steps of the floor before may still sound
        for (const AudioVoice& v : feet->oneShots()) before.insert(v.id);
        for (int i = 0; i < int(1.3 / frameTime); ++i) {
            frames(1);
            for (const AudioVoice& v : feet->oneShots()) {
                if (before.count(v.id) || !heard.insert(v.id).second) continue;
                EXPECT_EQ(c.sounds.count(v.clip->name), 1u) << v.clip->name;
            }
        }
        frameWith([&](Input& in) { in.touchEnd(1, stickCentre()); });
        EXPECT_GE(heard.size(), 2u) << "steps are heard";
        EXPECT_EQ(steps->House, c.house);
        EXPECT_EQ(steps->Outside, c.outside);
        EXPECT_EQ(steps->Water, c.water);
    }
}

}  // namespace
}  // namespace orv::test
