// Scene files: building objects from data and reporting every problem with its line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneLoader.h"
#include "support/TestWorld.h"

namespace orv {

// Loads small scenes from JSON text and checks either the objects built from them or the errors
// collected with their line numbers. Lamp is the component under test: reflect registers its
// fields and operations under names, and scene text and direct reflected calls reach them by those
// names. The fixture keeps a world and an error list that load empties first, so a test sees only
// the errors of its latest load. Further tests cover the rules for scene and asset names, links
// inside an asset root, and switching scenes, where a requested change takes effect only once a
// frame has run.
class Lamp : public Component {
public:
    float Intensity = 1;
    int Count = 0;
    bool On = false;
    std::string Label;
    vec3 Offset{0};
    Ref<SceneObject> Target;
    // Scene data gives this the path of an object, and the reference resolves to the Lamp on that
    // object.
    Ref<Lamp> Twin;
    std::vector<Ref<SceneObject>> Waypoints;
    Template Spawn;
    Binding OnClick;
    // Not registered in reflect, so scene data cannot set it.
    int turnedOn = 0;
    void TurnOn() { ++turnedOn; }
    void SetCount(int c) { Count = c; }
    // The strings are the keys scene files use. Renaming a member leaves data working as long as
    // its string stays; a name not listed here is reported as an unknown field or operation.
    static void reflect(Reflector<Lamp>& r) {
        r.field("Intensity", &Lamp::Intensity).field("Count", &Lamp::Count).field("On", &Lamp::On);
        r.field("Label", &Lamp::Label).field("Offset", &Lamp::Offset).field("Target", &Lamp::Target);
        r.field("Twin", &Lamp::Twin).field("Waypoints", &Lamp::Waypoints).field("Spawn", &Lamp::Spawn);
        r.field("OnClick", &Lamp::OnClick);
        // One operation without an argument and one with an int, which a binding supplies through
        // "arg".
        r.op("TurnOn", &Lamp::TurnOn).op("SetCount", &Lamp::SetCount);
    }
};
ORV_COMPONENT(Lamp);

namespace {

struct SceneDataTest : ::testing::Test {
    std::unique_ptr<World> world = test::makeWorld();
    std::vector<std::string> errors;

    std::unique_ptr<Scene> load(const std::string& text) {
        errors.clear();
        // "T" stands in for the file name and opens each message, as in "T:3:".
        return SceneLoader::loadText(*world, "T", text, errors);
    }
};

TEST_F(SceneDataTest, BuildsObjectsFieldsAndReferences) {
    // The first lamp refers to "Other", which comes later in the text, so references can only be
    // resolved once the objects exist. "#hall" looks up an id, while "Hall/Lamp" is a path of
    // names from a root object.
    auto scene = load(R"({
      "objects": [
        { "name": "Hall", "id": "hall", "tag": "golv", "layer": "Door", "position": [1, 2, 3],
          "rotation": [0, 90, 0], "static": true,
          "children": [ { "name": "Lamp", "components": [
            { "type": "Lamp", "Intensity": 2.5, "Count": 3, "On": true, "Label": "hi",
              "Offset": [0, 1, 0], "Target": {"ref": "#hall"}, "Twin": {"ref": "Hall/Lamp"},
              "Waypoints": [{"ref": "#hall"}, {"ref": "Other"}],
              "OnClick": {"target": {"ref": "Other"}, "call": "Lamp.SetCount", "arg": 9} } ] } ] },
        { "name": "Other", "active": false, "components": [ { "type": "Lamp", "enabled": false } ] }
      ]
    })");
    ASSERT_TRUE(scene) << (errors.empty() ? "" : errors[0]);
    SceneObject* hall = scene->findPath("Hall");
    ASSERT_TRUE(hall);
    EXPECT_EQ(hall->tag(), "golv");
    // Looked up by name, so the test does not depend on how layers are numbered.
    EXPECT_EQ(hall->layer(), *layers::index("Door"));
    EXPECT_TRUE(hall->isStatic);
    EXPECT_NEAR(hall->eulerAngles().y, 90, 1e-3);
    Lamp* lamp = scene->findPath("Hall/Lamp")->get<Lamp>();
    EXPECT_FLOAT_EQ(lamp->Intensity, 2.5f);
    EXPECT_EQ(lamp->Count, 3);
    EXPECT_TRUE(lamp->On);
    EXPECT_EQ(lamp->Label, "hi");
    EXPECT_EQ(lamp->Target.get(), hall);
    // The path leads back to the lamp's own object, so the reference points at the component that
    // holds it.
    EXPECT_EQ(lamp->Twin.get(), lamp);
    ASSERT_EQ(lamp->Waypoints.size(), 2u);
    SceneObject* other = scene->findPath("Other");
    EXPECT_EQ(lamp->Waypoints[1].get(), other);
    EXPECT_FALSE(other->activeSelf());
    EXPECT_FALSE(other->get<Lamp>()->enabled());
    // The target object is inactive and its Lamp disabled, yet the call still reaches it and sets
    // Count to 9.
    EXPECT_TRUE(lamp->OnClick.invoke());
    EXPECT_EQ(other->get<Lamp>()->Count, 9);
}

TEST_F(SceneDataTest, ReportsEveryProblemWithItsLine) {
    // Each entry: the line of the problem and a piece of its message.
    auto scene = load(R"({
  "objects": [
    { "name": "A", "components": [ { "type": "NoSuchType" } ] },
    { "name": "B", "components": [ { "type": "Lamp", "Brightness": 1 } ] },
    { "name": "C", "components": [ { "type": "Lamp", "Count": "three" } ] },
    { "name": "D", "components": [ { "type": "Lamp", "Target": {"ref": "#nobody"} } ] },
    { "name": "E", "id": "twice" }, { "name": "F", "id": "twice" },
    { "name": "G", "layer": "Basement" },
    { "name": "H", "colour": 3 },
    { "name": "I", "components": [ { "type": "Lamp", "OnClick": {"call": "Lamp.Explode"} } ] },
    { "name": "J", "components": [ { "type": "Lamp", "Spawn": {"template": "NoSuchTemplate"} } ] },
    { "name": "K", "components": [ { "type": "Lamp", "Offset": [1, 2] } ] }
  ]
})");
    // A single problem is enough to get no scene, but loading goes on so that all ten are reported
    // at once.
    EXPECT_FALSE(scene);
    std::vector<std::pair<int, std::string>> expected = {
        {3, "unknown component type 'NoSuchType'"}, {4, "no field 'Brightness'"},
        {5, "expected a whole number"},              {6, "no object with id 'nobody'"},
        {7, "duplicate id 'twice'"},                 {8, "unknown layer"},
        {9, "unknown key 'colour'"},                 {10, "no operation 'Explode'"},
        {11, "no template 'NoSuchTemplate'"},        {12, "expected a list of 3 numbers"},
    };
    // Must be an ASSERT: the loop below indexes errors by the size of expected.
    ASSERT_EQ(errors.size(), expected.size()) << ::testing::PrintToString(errors);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NE(errors[i].find("T:" + std::to_string(expected[i].first) + ":"), std::string::npos) << errors[i];
        EXPECT_NE(errors[i].find(expected[i].second), std::string::npos) << errors[i];
    }
}

TEST_F(SceneDataTest, SyntaxErrorsAndDuplicateKeysGiveTheirLine) {
    load("{\n  \"objects\": [\n    { \"name\": \"A\" },,\n  ]\n}");
    ASSERT_EQ(errors.size(), 1u);
    // rfind from position 0 succeeds only at the start, so this checks that the message begins
    // with the place.
    EXPECT_EQ(errors[0].rfind("T:3:", 0), 0u) << errors[0];
    load("{\n  \"objects\": [ { \"name\": \"A\",\n \"name\": \"B\" } ]\n}");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("T:3:"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("twice"), std::string::npos) << errors[0];
}

TEST_F(SceneDataTest, SceneNamesCannotLeaveTheSceneFolder) {
    // The third name goes down one folder and up two, so it would end one level above the scene
    // folder. Absolute, empty and backslashed names are refused as well.
    for (const char* name : {"../secret", "/etc/passwd", "a/../../b", "", "Menu\\x"}) {
        std::vector<std::string> problems;
        EXPECT_FALSE(SceneLoader::load(*world, name, problems)) << name;
        EXPECT_FALSE(problems.empty()) << name;
    }
}

TEST_F(SceneDataTest, AssetNamesAreCheckedBeforeAnyFileIsTouched) {
    // Dots within a part are allowed, as in "Lamp (old).v2", but a part that is "." or ".." is
    // not. Neither is an empty part, which a doubled, leading or trailing slash produces.
    struct Case {
        const char* name;
        bool safe;
    } cases[] = {{"door_open", true}, {"footsteps/wood_1", true}, {"Lamp (old).v2", true},
                 {"../x", false},     {"a//b", false},            {"/abs", false},
                 {"a/./b", false},    {"x\\y", false},            {"", false}, {"trailing/", false}};
    for (auto& c : cases) EXPECT_EQ(AssetDatabase::isSafeName(c.name), c.safe) << c.name;
}

// Links inside an asset root are followed only while they stay inside it,
// whether the link is the file or a folder on the way to it.
TEST(AssetLinks, AreFollowedOnlyInsideTheRoot) {
    namespace fs = std::filesystem;
    const fs::path base = fs::temp_directory_path() / ("orvella-links-" + std::to_string(::getpid()));
    // The two folders are siblings and the files in both exist, so a name that is refused is
    // refused for where it leads and not because its target is missing.
    const fs::path root = base / "root", outside = base / "outside";
    fs::create_directories(root / "textures" / "real");
    fs::create_directories(outside / "sub");
    for (const fs::path& file : {root / "textures" / "real" / "inside.png", outside / "secret.png", outside / "sub" / "far.png"})
        std::ofstream(file) << "png";
    // Four links follow: a file inside the root, a file outside it, a folder inside and a folder
    // outside.
    fs::create_symlink(root / "textures" / "real" / "inside.png", root / "textures" / "near.png");
    fs::create_symlink(outside / "secret.png", root / "textures" / "secret.png");
    fs::create_directory_symlink(root / "textures" / "real", root / "textures" / "alias");
    fs::create_directory_symlink(outside / "sub", root / "textures" / "escape");
    AssetDatabase assets({root});
    struct Case {
        const char* name;
        bool found;
    } cases[] = {{"real/inside", true}, {"near", true},    {"alias/inside", true},
                 {"secret", false},     {"escape/far", false}, {"missing", false}};
    for (int pass = 0; pass < 2; ++pass)  // the second time from what the first learnt of the folders
        for (const Case& c : cases) {
            std::string error;
            // The names carry no extension; locate is given the ones to try, so "near" finds
            // near.png.
            EXPECT_EQ(assets.locate("textures", c.name, {".png"}, &error).has_value(), c.found) << c.name << " " << error;
        }
    // Removing a tree deletes the links themselves and does not follow them. The checks above are
    // EXPECTs, so a failed one still reaches this cleanup.
    fs::remove_all(base);
}

TEST_F(SceneDataTest, ReflectedCallsAndFieldsRejectWrongArguments) {
    World& w = *world;
    Scene& scene = w.emptyScene();
    Lamp* lamp = scene.create("L")->add<Lamp>();
    const TypeInfo& t = lamp->type();
    EXPECT_EQ(t.name, "Lamp");
    std::vector<std::string> problems;
    EXPECT_TRUE(callOperation(*lamp, *t.operation("SetCount"), 4, &problems));
    EXPECT_EQ(lamp->Count, 4);
    // Values are not converted to fit: text is refused for an int here, and a number for a bool
    // below.
    EXPECT_FALSE(callOperation(*lamp, *t.operation("SetCount"), "four", &problems));
    EXPECT_FALSE(problems.empty());
    EXPECT_TRUE(setField(*lamp, *t.field("Label"), "x", &problems));
    EXPECT_FALSE(setField(*lamp, *t.field("On"), 3, &problems));
    // Looking up an unknown name gives null and no message, so callers must test the result before
    // dereferencing it as done above.
    EXPECT_EQ(t.operation("Nope"), nullptr);
    EXPECT_EQ(t.field("Nope"), nullptr);
    EXPECT_EQ(TypeRegistry::instance().find("Nope"), nullptr);
}

TEST_F(SceneDataTest, TheShippedScenesLoad) {
    for (const char* name : {"Menu", "Scene", "EndScene"}) {
        std::vector<std::string> problems;
        // The same world is used throughout, so each scene also has to replace the one before it.
        EXPECT_TRUE(world->loadSceneNow(name, &problems)) << name << ": " << ::testing::PrintToString(problems);
        EXPECT_EQ(world->scene()->name(), name);
    }
}

TEST_F(SceneDataTest, LoadingByNameSwitchesAtTheEndOfTheFrame) {
    ASSERT_TRUE(world->loadSceneNow("Menu"));
    world->loadScene("Scene");
    // loadScene only records the request; the old scene stays current until the frame has run.
    EXPECT_EQ(world->scene()->name(), "Menu");
    test::run(*world, 1);
    EXPECT_EQ(world->scene()->name(), "Scene");
    world->loadScene("NoSuchScene");
    test::run(*world, 1);
    EXPECT_EQ(world->scene()->name(), "Scene") << "a scene that fails to load leaves the current one";
}

}  // namespace
}  // namespace orv
