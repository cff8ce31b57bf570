// The item outlines chosen with the option "Outlines", the hover hint and the
// hold buttons of the player's controls.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "DoorsFixture.h"
#include "engine/render/Outline.h"
#include "engine/ui/RectTransform.h"
#include "interaction/HoldUI_Gascan.h"
#include "interaction/HoldUI_Trap.h"
#include "interaction/HoldUI_Winch.h"
#include "interaction/OutlineCheck.h"
#include "player/Collaborators.h"

namespace orv::test {
namespace {

// A small scene without fog: two items with sparkle children, and a button
// with a hint that belongs to a panel.
struct SmallScene : ::testing::Test {
    // The process id and the test's name keep the directories of tests running side by side apart.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("orvella-doors-" + std::to_string(getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<World> world;

    // Builds a fresh data root and a fresh world for one value of the option. A test may call it
    // again and again; pointers taken from the earlier world are dead afterwards. A failed ASSERT
    // in here leaves this function, not the test that called it.
    void load(int outlines) {
        namespace fs = std::filesystem;
        // A second load in the same test finds the directory of the first, and making the symlink
        // again over an existing one would throw. Removing the tree takes away the link, not the
        // assets it points to.
        fs::remove_all(root);
        fs::create_directories(root / "scenes");
        fs::create_directory_symlink(fs::path(ORVELLA_DATA_ROOT) / "assets", root / "assets");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the scene is loaded. Key leaves CaseLet at its default while Plank
        // sets it to false, and their sparkles differ in case to tell the two apart. The hint
        // starts inactive and is no raycast target, so it cannot take the pointer from the button.
        std::ofstream(root / "scenes" / "Items.json") << R"json({"settings": {"render": {"fog": false}}, "objects": [
            {"name": "Key", "components": [{"type": "OutlineCheck"}],
             "children": [{"name": "FX_sparkle"}, {"name": "fx_SPARKLE (1)"}, {"name": "Handle"}]},
            {"name": "Plank", "components": [{"type": "OutlineCheck", "CaseLet": false}],
             "children": [{"name": "FX_sparkle"}, {"name": "fx_sparkle"}]},
            {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}], "children": [
              {"name": "Panel"},
              {"name": "HintButton", "components": [
                {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Image"},
                {"type": "HoverTextActivato", "T_": {"ref": "Canvas/Hint"}, "SecondP": {"ref": "Canvas/Panel"}}]},
              {"name": "Hint", "active": false, "components": [
                {"type": "RectTransform", "anchoredPosition": [0, 250], "sizeDelta": [300, 50]},
                {"type": "Text", "text": "Hold to pour", "raycastTarget": false}]}]}]})json";
        WorldConfig config = testConfig(true);
        config.dataRoot = root;
        world = std::make_unique<World>(config);
        // Written before the scene is loaded, so the option is already in place when the
        // components of the scene first run.
        world->settings().writeInt("Outlines", outlines);
        std::vector<std::string> errors;
        ASSERT_TRUE(world->loadSceneNow("Items", &errors)) << ::testing::PrintToString(errors);
        // Two frames let the components do their starting work, such as adding the outline and
        // removing sparkles, before a test looks.
        run(*world, 2);
    }
    void TearDown() override {
        // The world goes first, so it is no longer there when its data root is deleted.
        world.reset();
        std::filesystem::remove_all(root);
    }
    SceneObject* at(const char* path) { return world->scene()->findPath(path); }
    // Names come in child order, which the comparisons rely on. The path must exist, since the
    // object is used without a check.
    std::vector<std::string> childNames(const char* path) {
        std::vector<std::string> names;
        for (SceneObject* c : at(path)->children()) names.push_back(c->name());
        return names;
    }
};

using OutlineOption = SmallScene;
using HoverHint = SmallScene;

TEST_F(OutlineOption, EachValueDrawsItsColourInPlaceOfTheSparkles) {
    // Entry option - 1 belongs to the option: 1 takes the first colour, 10 the last, opaque black.
    const vec4 colours[] = {{1, 0.8973287f, 0.5424528f, 1},  {1, 0.3328298f, 0.08962262f, 1},
                            {1, 0, 0, 1},                    {1, 0, 0.6072798f, 1},
                            {0.7846961f, 0, 1, 1},           {0.008893013f, 0, 1, 1},
                            {0, 0.9360785f, 1, 1},           {0.1550374f, 0.490566f, 0.1708269f, 1},
                            {0.7721193f, 1, 0.2971698f, 1},  {0, 0, 0, 1}};
    for (int option = 1; option <= 10; ++option) {
        SCOPED_TRACE(option);
        load(option);
        const Outline* outline = at("Key")->get<Outline>();
        ASSERT_TRUE(outline);
        EXPECT_EQ(outline->outlineColor, colours[option - 1]);
        EXPECT_EQ(outline->outlineWidth, 3.5f);
        EXPECT_EQ(outline->mode, OutlineMode::OutlineVisible);
        // Both "FX_sparkle" and "fx_SPARKLE (1)" are gone, so a number after the name does not
        // save a sparkle either.
        EXPECT_EQ(childNames("Key"), std::vector<std::string>{"Handle"}) << "sparkles go, whatever their case";
        // With CaseLet false only the exact spelling "FX_sparkle" is removed, and the lower-case
        // child stays.
        EXPECT_EQ(childNames("Plank"), std::vector<std::string>{"fx_sparkle"}) << "compared with case";
    }
}

TEST_F(OutlineOption, OffOrUnknownValuesKeepTheSparkles) {
    // 0 is off; 11 and -1 lie just outside the range 1 to 10 that has colours.
    for (int option : {0, 11, -1}) {
        SCOPED_TRACE(option);
        load(option);
        EXPECT_FALSE(at("Key")->get<Outline>());
        EXPECT_EQ(childNames("Key").size(), 3u);
    }
}

// The game scene's file has fog, which the day cycle keeps only in the dark
// mode and on the hardest difficulties.
TEST(OutlineInGame, OnlyAFoglessGameSceneDrawsOutlines) {
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "not dark");
        auto world = makeWorld(true);
        // A value that does draw an outline in the small scene, so here the fog alone decides.
        world->settings().writeInt("Outlines", 3);
        world->settings().writeInt("Dark", dark ? 1 : 0);
        ASSERT_TRUE(world->loadSceneNow("Scene"));
        // There from the first frame, in which the day cycle sets the fog.
        SceneObject* plank = world->scene()->create("LoosePlank");
        // The sparkle is in place before OutlineCheck is added. Without fog it is removed and no
        // child is left; with fog the one child stays.
        world->scene()->create("FX_sparkle", plank);
        plank->add<OutlineCheck>();  // as a plank knocked loose by a shot gets one
        run(*world, 2);
        EXPECT_EQ(plank->get<Outline>() != nullptr, !dark);
        EXPECT_EQ(plank->children().size(), dark ? 1u : 0u);
    }
}

TEST_F(HoverHint, ShowsWhileThePointerIsOnTheButtonAndItsPanelIsOpen) {
    load(0);
    const vec2 onButton = at("Canvas/HintButton")->get<RectTransform>()->screenRect().center();
    SceneObject* hint = at("Canvas/Hint");
    // The order matters: beginFrame opens the new frame's input, the touch is put into it, and the
    // step lets the scene see it.
    auto frameWith = [&](auto input) {
        world->input.beginFrame();
        input(world->input);
        world->step(1.0f / 60);
    };
    frameWith([&](Input& in) { in.touchBegin(1, onButton); });
    EXPECT_TRUE(hint->activeSelf());
    // The same finger slides away without being lifted, so it is the pointer's position that hides
    // the hint and not a release.
    frameWith([&](Input& in) { in.touchMove(1, onButton + vec2(0, 400)); });
    EXPECT_FALSE(hint->activeSelf()) << "the pointer left";
    frameWith([&](Input& in) { in.touchMove(1, onButton); });
    ASSERT_TRUE(hint->activeSelf());
    at("Canvas/Panel")->setActive(false);
    // Nothing new comes from the finger, which still rests on the button, so the closed panel is
    // the one thing that can hide the hint.
    frameWith([](Input&) {});
    EXPECT_FALSE(hint->activeSelf()) << "its panel closed";
}

// The hold buttons of the shipped player controls read as pressed only
// between the finger going down on them and coming up.
TEST(HoldButtons, PressedOnlyWhileHeld) {
    auto world = makeWorld(true);
    ASSERT_TRUE(world->loadSceneNow("Scene"));
    Scene& scene = *world->scene();
    SceneObject* controls = nullptr;
    // At most 3000 frames of 0.02 s, which is 60 s of game time, for the opening of the day to
    // pass. The controls count only once they are active together with their parents.
    for (int i = 0; i < 3000 && !controls; ++i) {
        run(*world, 1, 0.02f);
        SceneObject* o = scene.findPath("Player/PlayerControls");
        if (o && o->activeInHierarchy()) controls = o;
    }
    ASSERT_TRUE(controls) << "the player never got free";
    SceneObject* fuel = scene.findPath("Player/PlayerControls/FuelTankButton");
    SceneObject* winch = scene.findPath("Player/PlayerControls/RotateWinchButton");
    SceneObject* trap = scene.findPath("Player/PlayerControls/RemoveTrapButton");
    ASSERT_TRUE(fuel && winch && trap);
    // The interaction ray releases the fuel and winch buttons while it has no
    // target, and the trap remover its button; here they are taken as looking
    // at the fuel tank, the winch and a trap.
    if (Component* pickRay = collab::find(collab::holderOf(scene, "PickRay"), "PickRay")) pickRay->setEnabled(false);
    if (Component* remover = collab::find(collab::holderOf(scene, "RayRemoveTraps"), "RayRemoveTraps"))
        remover->setEnabled(false);
    // The three buttons keep their state in different component types; the function hides that,
    // and reads the flag anew at each call.
    struct Case {
        SceneObject* button;
        std::function<bool()> pressed;
    };
    const Case cases[] = {{fuel, [fuel] { return fuel->get<HoldUI_Gascan>()->GasPress; }},
                          {winch, [winch] { return winch->get<HoldUI_Winch>()->RotPress; }},
                          {trap, [trap] { return trap->get<HoldUI_Trap>()->RotPress; }}};
    auto frameWith = [&](auto input) {
        world->input.beginFrame();
        input(world->input);
        world->step(0.02f);
    };
    for (const Case& c : cases) {
        SceneObject* button = c.button;
        SCOPED_TRACE(button->name());
        button->setActive(true);  // as its reader shows it
        run(*world, 1, 0.02f);   // laid out
        const vec2 centre = button->get<RectTransform>()->screenRect().center();
        frameWith([&](Input& in) { in.touchBegin(1, centre + vec2(0, 300)); });
        EXPECT_FALSE(c.pressed()) << "a finger elsewhere";
        // Finger 1 is lifted before finger 2 goes down, so the press that follows can come only
        // from finger 2.
        frameWith([&](Input& in) { in.touchEnd(1, centre + vec2(0, 300)); });
        frameWith([&](Input& in) { in.touchBegin(2, centre); });
        EXPECT_TRUE(c.pressed());
        // A frame without any touch event: a flag that was true just in the frame of the touch
        // would already be false here.
        frameWith([](Input&) {});
        EXPECT_TRUE(c.pressed()) << "held";
        frameWith([&](Input& in) { in.touchEnd(2, centre); });
        EXPECT_FALSE(c.pressed());
        // Hidden again, so it cannot take the touches meant for the next button.
        button->setActive(false);
    }
}

}  // namespace
}  // namespace orv::test
