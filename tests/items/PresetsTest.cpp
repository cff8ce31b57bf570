// Which of the five item presets a game gets, and the things placed at
// random spots, in the shipped game scene.
#include <array>
#include <functional>
#include <map>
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

// Finds seeds of the game's random draws for the draws a case needs.
class PresetDrawTest : public ItemsTest {
protected:
    // The first seed (1..40) under which the scene, loaded with
    // "PresetChoosin" at `chooser`, passes `check` after its first frame.
    uint64_t seedWhere(int chooser, const std::function<bool(const ObjectsManager&)>& check) {
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            loadSeeded(chooser, seed);
            frame();
            if (check(*scene().findComponent<ObjectsManager>(true))) return seed;
        }
        ADD_FAILURE() << "no seed draws it";
        return 0;
    }
    void loadSeeded(int chooser, uint64_t seed) {
        load([&](SettingsStore& s) {
            s.writeInt("PresetChoosin", chooser);
            world->random.seed(seed);
        });
    }
    bool shows(int preset) { return shownPresets(scene()) == std::vector<int>{preset}; }
};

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
        // The preset's group and its own groups of defences, batteries, the code and the melon.
        for (const char* name : {"Preset", "PresetN", "BatteryPL", "CodePL", "GuillotinePL"}) {
            const std::string base = name;
            const std::string groupName = base == "PresetN" ? "Preset" + std::to_string(n) + "N" : base + std::to_string(n);
            SceneObject* group = scene().findIncludingInactive(groupName);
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

// Each preset shows its defences group and its two chalk marks, as the
// chooser picks it: preset 5 shows the first preset's long mark when it
// comes in turn or chosen, the fourth's when drawn.
TEST_F(PresetDrawTest, APresetShowsItsDefencesAndItsTwoMarks) {
    struct Case {
        int chooser, stored;
        int preset;
        const char *first, *mark;
    };
    // Chooser 1 draws: a seed is found for each drawn preset.
    const Case cases[] = {
        {0, 0, 1, "Preset1First", "Preset1O"}, {3, 0, 2, "Preset2First", "Preset2O"},
        {4, 0, 3, "Preset3First", "Preset3O"}, {0, 3, 4, "Preset4First", "Preset4O"},
        {0, 4, 5, "Preset1First", "Preset5O"}, {6, 0, 5, "Preset1First", "Preset5O"},
        {1, 0, 5, "Preset4First", "Preset5O"}, {1, 0, 2, "Preset2First", "Preset2O"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("chooser " + std::to_string(c.chooser) + ", stored " + std::to_string(c.stored) + ", preset " +
                     std::to_string(c.preset));
        if (c.chooser == 1) {
            loadSeeded(1, seedWhere(1, [&](const ObjectsManager&) { return shows(c.preset); }));
        } else {
            load([&](SettingsStore& s) {
                s.writeInt("PresetChoosin", c.chooser);
                s.writeInt("Preset", c.stored);
            });
        }
        frame();
        ASSERT_EQ(shownPresets(scene()), std::vector<int>{c.preset});
        for (int n = 1; n <= 5; ++n) {
            SceneObject* group = scene().findIncludingInactive("Preset" + std::to_string(n) + "N");
            ASSERT_TRUE(group);
            EXPECT_EQ(group->activeSelf(), n == c.preset) << group->name();
            EXPECT_EQ(group->children().size(), 2u) << "the spray and the freeze trap";
        }
        std::set<std::string> marks;
        for (int n = 1; n <= 5; ++n) {
            for (const std::string kind : {"O", "First"}) {
                if (kind == "First" && n == 5) continue;
                SceneObject* m = scene().findIncludingInactive("Preset" + std::to_string(n) + kind);
                ASSERT_TRUE(m) << n << kind;
                if (m->activeSelf()) marks.insert(m->name());
            }
        }
        EXPECT_EQ(marks, (std::set<std::string>{c.first, c.mark}));
    }
}

// The number pad: one of the two is drawn, hung at one of its spots, and
// NumberChoosen says which. With the first the coffin items leave the spider
// cellar's coffins for their spots in the house; with the second they stay.
TEST_F(ItemsTest, TheNumberPadDrawDecidesWhereTheCoffinItemsLie) {
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        load([&](SettingsStore& s) {
            s.writeInt("PresetChoosin", 3);  // preset 2
            world->random.seed(seed);
        });
        // Where the scene keeps the coffin items before the draw.
        ObjectsManager& om = *scene().findComponent<ObjectsManager>(true);
        ASSERT_TRUE(om.InCoffin_PR2 && om.InCoffin_PR2N && om.Spawn_PR2);
        const vec3 message = om.InCoffin_PR2->position(), spray = om.InCoffin_PR2N->position();
        frame();
        const int pad = int(om.NumberChoosen);
        ASSERT_TRUE(pad == 1 || pad == 2);
        seen.insert(pad);
        EXPECT_EQ(om.NumberPad1->activeSelf(), pad == 1);
        EXPECT_EQ(om.NumberPad2->activeSelf(), pad == 2);
        SceneObject* shown = pad == 1 ? om.NumberPad1.get() : om.NumberPad2.get();
        bool atASpot = false;
        for (const Ref<SceneObject>& spot : om.PositionsNumberPad)
            atASpot = atASpot || glm::length(shown->position() - spot->position()) < 1e-4f;
        EXPECT_TRUE(atASpot) << "the pad hangs at one of its spots";
        EXPECT_LT(glm::length(om.NumberPad1->position() - om.NumberPad2->position()), 1e-4f) << "both pads placed";
        if (pad == 1) {
            // Preset 2's message and spray both go to Spawn_PR2 (positions only).
            const vec3 spot = om.Spawn_PR2->position();
            EXPECT_LT(glm::length(om.InCoffin_PR2->position() - spot), 1e-4f);
            EXPECT_LT(glm::length(om.InCoffin_PR2N->position() - spot), 1e-4f);
            EXPECT_GT(om.InCoffin_PR2->position().y, 13.0f) << "out of the spider cellar";
        } else {
            EXPECT_LT(glm::length(om.InCoffin_PR2->position() - message), 1e-4f) << "stays on its coffin";
            EXPECT_LT(glm::length(om.InCoffin_PR2N->position() - spray), 1e-4f) << "stays on its coffin";
        }
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2})) << "both pads come up over the seeds";
}

// Preset 1's two coffin items go to spots of their own; the other presets'
// to the preset's one spot, and each spot is free of the preset's things.
TEST_F(PresetDrawTest, TheFirstPadMovesEveryPresetsCoffinItemsToItsSpots) {
    for (int preset = 1; preset <= 5; ++preset) {
        SCOPED_TRACE("preset " + std::to_string(preset));
        loadSeeded(preset + 1, seedWhere(preset + 1, [](const ObjectsManager& om) { return om.NumberChoosen == 1; }));
        frame();
        ObjectsManager& om = *scene().findComponent<ObjectsManager>(true);
        ASSERT_EQ(om.NumberChoosen, 1.0f);
        const std::map<int, std::pair<SceneObject*, SceneObject*>> items = {
            {1, {om.InCoffin_PR1.get(), om.InCoffin_PR1N.get()}}, {2, {om.InCoffin_PR2.get(), om.InCoffin_PR2N.get()}},
            {3, {om.InCoffin_PR3.get(), om.InCoffin_PR3N.get()}}, {4, {om.InCoffin_PR4.get(), om.InCoffin_PR4N.get()}},
            {5, {om.InCoffin_PR5.get(), om.InCoffin_PR5N.get()}}};
        const SceneObject* spots[] = {om.Spawn_PR1.get(), om.Spawn_PR2.get(), om.Spawn_PR3.get(),
                                      om.Spawn_PR4.get(), om.Spawn_PR5.get()};
        auto [message, spray] = items.at(preset);
        ASSERT_TRUE(message && spray && om.Spawn_PR1N);
        EXPECT_EQ(message->tag(), "message");
        EXPECT_EQ(spray->tag(), "pepperspray");
        EXPECT_TRUE(message->activeInHierarchy() && spray->activeInHierarchy());
        const vec3 sprayAt = preset == 1 ? om.Spawn_PR1N->position() : spots[preset - 1]->position();
        EXPECT_LT(glm::length(message->position() - spots[preset - 1]->position()), 1e-4f);
        EXPECT_LT(glm::length(spray->position() - sprayAt), 1e-4f);
        // No other item of the preset lies at those spots.
        for (const char* group : {"Preset", "BatteryPL", "CodePL", "GuillotinePL"})
            for (SceneObject* o : scene().findIncludingInactive(group + std::to_string(preset))->children())
                if (o != message) {
                    EXPECT_GT(glm::length(o->position() - message->position()), 0.3f) << o->name();
                }
    }
}

// The same seed draws the same pad at the same spot.
TEST_F(ItemsTest, TheSameSeedDrawsTheSamePad) {
    std::vector<std::pair<float, vec3>> draws;
    for (int run = 0; run < 2; ++run) {
        load([&](SettingsStore&) { world->random.seed(77); });
        frame();
        ObjectsManager& om = *scene().findComponent<ObjectsManager>(true);
        draws.emplace_back(om.NumberChoosen, om.NumberPad1->position());
    }
    EXPECT_EQ(draws[0].first, draws[1].first);
    EXPECT_LT(glm::length(draws[0].second - draws[1].second), 1e-6f);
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
