// Which of the five item presets a game gets, and the things placed at
// random spots, in the shipped game scene.
#include <array>
#include <set>

#include "game/ObjectsManager.h"
#include "items/ItemsFixture.h"

namespace orv {
namespace {

using test::ItemsTest;

// The presets whose group is shown (1..5).
std::vector<int> shownPresets(Scene& scene) {
    std::vector<int> shown;
    for (int n = 1; n <= 5; ++n) {
        SceneObject* group = scene.findIncludingInactive("Preset" + std::to_string(n));
        if (group && group->activeSelf()) shown.push_back(n);
    }
    return shown;
}

// In turn, game after game on one store: 1, 2, 3, 4, 5 and 1 again, the
// store holding 0 after the fifth.
TEST_F(ItemsTest, InTurnThePresetsRotateAcrossGames) {
    load();
    ASSERT_FALSE(world->settings().has("Preset")) << "a fresh store";
    const int expectedPreset[] = {1, 2, 3, 4, 5, 1};
    const int expectedStored[] = {1, 2, 3, 4, 0, 1};
    for (int game = 0; game < 6; ++game) {
        SCOPED_TRACE("game " + std::to_string(game + 1));
        if (game > 0) {
            ASSERT_TRUE(world->loadSceneNow("Scene"));
        }
        frame();
        EXPECT_EQ(shownPresets(scene()), std::vector<int>{expectedPreset[game]});
        EXPECT_EQ(world->settings().readInt("Preset", -1), expectedStored[game]);
    }
}

// A chosen preset is always that preset; a stored value out of the turn's
// range, or an unknown chooser, shows none.
TEST_F(ItemsTest, AChosenPresetIsAlwaysThatOne) {
    struct Case {
        int chooser, stored;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {2, 3, {1}}, {3, 0, {2}}, {4, 0, {3}}, {5, 0, {4}}, {6, 0, {5}}, {0, 7, {}}, {9, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("chooser " + std::to_string(c.chooser) + ", stored " + std::to_string(c.stored));
        load([&](SettingsStore& s) {
            s.writeInt("PresetChoosin", c.chooser);
            s.writeInt("Preset", c.stored);
        });
        frame();
        EXPECT_EQ(shownPresets(scene()), c.shown);
    }
}

// Each preset is a whole arrangement: every item of the presets once, at
// spots of its own, and no two presets alike.
TEST_F(ItemsTest, EachPresetHoldsEveryItemOnceAtItsOwnSpots) {
    load();
    std::set<std::vector<float>> arrangements;
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE("preset " + std::to_string(n));
        std::set<std::string> tags;
        std::vector<float> where;
        // The preset's group and its own groups of batteries, the code and the melon.
        for (const char* name : {"Preset", "BatteryPL", "CodePL", "GuillotinePL"}) {
            SceneObject* group = scene().findIncludingInactive(name + std::to_string(n));
            ASSERT_TRUE(group) << name;
            for (SceneObject* item : group->children()) {
                EXPECT_TRUE(tags.insert(item->tag()).second) << "twice: " << item->tag();
                where.push_back(item->position().x);
                where.push_back(item->position().z);
            }
        }
        // Everything but the painting pieces, Grandpa's vase and the poison
        // trap, which have random spots of their own.
        EXPECT_EQ(tags.size(), 47u);
        for (const char* own : {"tb1", "tb2", "tb3", "tb4", "Vas3", "poisontrap"}) EXPECT_FALSE(tags.count(own)) << own;
        arrangements.insert(where);
    }
    EXPECT_EQ(arrangements.size(), 5u);
}

// The painting pieces lie at one of their spots at Easy and Normal only;
// Grandpa's vase and the poison trap come with their options.
TEST_F(ItemsTest, RandomSpotsFollowTheDifficultyAndTheOptions) {
    struct Case {
        int diff, grandpa, poison;
        bool pieces, vase, trap;
    };
    const Case cases[] = {
        {0, 0, 0, true, false, false},
        {1, 1, 1, true, true, true},
        {2, 2, 0, false, true, false},
        {4, 0, 1, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Diff " + std::to_string(c.diff) + ", Grandpa " + std::to_string(c.grandpa) + ", PoisonTrap " +
                     std::to_string(c.poison));
        load([&](SettingsStore& s) {
            s.writeInt("Diff", c.diff);
            s.writeInt("Grandpa", c.grandpa);
            s.writeInt("PoisonTrap", c.poison);
        });
        frame();
        ObjectsManager& om = *scene().findComponent<ObjectsManager>(true);
        ASSERT_TRUE(om.Pieces && om.GrandpaVase && om.PTrap);
        EXPECT_EQ(om.Pieces->activeSelf(), c.pieces);
        EXPECT_EQ(om.GrandpaVase->activeSelf(), c.vase);
        EXPECT_EQ(om.PTrap->activeSelf(), c.trap);
        const std::array<std::pair<Ref<SceneObject>*, ObjectsManager::Poses*>, 4> pieces = {{
            {&om.TB1, &om.TB1_POSES}, {&om.TB2, &om.TB2_POSES}, {&om.TB3, &om.TB3_POSES}, {&om.TB4, &om.TB4_POSES}}};
        for (auto [piece, poses] : pieces) {
            ASSERT_TRUE(*piece);
            ASSERT_FALSE(poses->empty());
            bool atAPose = false;
            for (const Ref<SceneObject>& pose : *poses)
                atAPose = atAPose || glm::length((*piece)->position() - pose->position()) < 1e-4f;
            if (c.pieces) {
                EXPECT_TRUE(atAPose) << (*piece)->name() << " lies at one of its spots";
            }
        }
        if (c.vase) {
            bool atASpot = false;
            for (const Ref<SceneObject>& pose : om.VasePositionsGrandpa)
                atASpot = atASpot || glm::length(om.GrandpaVase->position() - pose->position()) < 1e-4f;
            EXPECT_TRUE(atASpot);
        }
        EXPECT_TRUE(om.AmmoThere && om.AmmoThere->activeSelf()) << "the shells are always there";
        EXPECT_TRUE(om.NumberChoosen == 1 || om.NumberChoosen == 2);
    }
}

// A preset's batteries, code and the guillotine's melon are its own groups,
// shown with it; the other presets' stay away.
TEST_F(ItemsTest, APresetBringsItsBatteriesCodeAndMelon) {
    load([](SettingsStore& s) { s.writeInt("PresetChoosin", 4); });  // preset 3
    frame();
    for (const char* group : {"BatteryPL", "CodePL", "GuillotinePL"})
        for (int n = 1; n <= 5; ++n) {
            SceneObject* o = scene().findIncludingInactive(group + std::to_string(n));
            ASSERT_TRUE(o) << group << n;
            EXPECT_EQ(o->activeSelf(), n == 3) << group << n;
            EXPECT_FALSE(o->children().empty()) << group << n;
        }
    EXPECT_TRUE(scene().findPath("HouseItems/BatteryPL3/battery")) << "the battery lies in its group";
}

// The object set of the game version, or of the extra content when it is on.
TEST_F(ItemsTest, TheVersionOrTheExtraContentPicksTheObjectSet) {
    struct Case {
        int version, extras;
        const char* shown;
        bool coil, cover;
    };
    const Case cases[] = {{2, 0, "VanillaMode", false, true}, {1, 0, "OldVer", false, true},
                          {0, 0, "FirstVer", false, true},    {2, 1, "NewStuff", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("version ") + std::to_string(c.version) + ", extras " + std::to_string(c.extras));
        load([&](SettingsStore& s) {
            s.writeInt("CURVERSION", c.version);
            s.writeInt("Extras", c.extras);
        });
        frame();
        for (const char* set : {"VanillaMode", "OldVer", "FirstVer", "NewStuff"})
            EXPECT_EQ(scene().findPath(std::string("House/HouseVersions/ObjectSets/") + set)->activeSelf(),
                      std::string(set) == c.shown)
                << set;
        EXPECT_EQ(scene().findPath("House/HouseVersions/ObjectSets/ElectricCoil")->activeSelf(), c.coil);
        EXPECT_EQ(scene().findPath("House/HouseVersions/ObjectSets/AreaCover")->activeSelf(), c.cover);
    }
}

}  // namespace
}  // namespace orv
