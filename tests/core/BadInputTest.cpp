// What a new user or a fuzzer hands the runner: odd options, odd scripts and
// odd scene files give a message with the place at fault, never a crash or a
// run that does not end.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/InputScript.h"
#include "app/Options.h"
#include "engine/core/SceneLoader.h"
#include "support/TestWorld.h"

namespace orv {

// Hands malformed command lines, input scripts and scene texts to their parsers, expecting a false
// result and a message, and checks that close but valid neighbours of that input still pass. Gauge
// is what the script lines aim at: its reflected float, text, vector and reference fields and its
// one operation offer a target for each kind of value. The option tests and the parse-only script
// tests need no world. LiveScript applies lines to a Gauge in a live scene, DeepScenes loads texts
// into a world of its own, and the last test reads scenes from a folder it makes on disk.
class Gauge : public Component {
public:
    float Level = 1;
    std::string Label = "gauge";
    vec3 Offset{0};
    Ref<SceneObject> Target;
    void SetLevel(float v) { Level = v; }
    static void reflect(Reflector<Gauge>& r) {
        r.field("Level", &Gauge::Level).field("Label", &Gauge::Label).field("Offset", &Gauge::Offset);
        r.field("Target", &Gauge::Target).op("SetLevel", &Gauge::SetLevel);
    }
};
ORV_COMPONENT(Gauge);

namespace {

namespace fs = std::filesystem;

bool parseArgs(std::vector<std::string> args, Options& o, std::string& error) {
    // The program name goes in before any pointer is taken: inserting can move the strings, and a
    // short string keeps its characters inside itself, so earlier pointers would dangle.
    args.insert(args.begin(), "orvella");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return parseOptions(int(argv.size()), argv.data(), o, error);
}

TEST(BadOptions, RunsThatWouldNeverEndAreRefused) {
    // Besides non-finite text there are finite values out of range: 1e400 overflows a double, and
    // a million seconds at 0.0001 s would be 1e10 frames though each number is accepted elsewhere.
    const std::vector<std::vector<std::string>> refused = {
        {"--seconds", "nan"},   {"--seconds", "inf"},      {"--seconds", "-inf"},
        {"--seconds", "1e19"},  {"--seconds", "-1"},       {"--seconds", "1e400"},
        {"--dt", "nan"},        {"--dt", "inf"},           {"--dt", "0"},
        {"--dt", "-0.01"},      {"--dt", "2"},             {"--trace-every", "nan"},
        {"--trace-every", "infinity"},
        // Each finite, together far too many frames.
        {"--seconds", "1000000", "--dt", "0.0001"},        {"--dt", "1e-300"},
    };
    for (const auto& args : refused) {
        // New for each case, so that an option set by one line cannot decide the outcome of the
        // next.
        Options o;
        std::string error;
        EXPECT_FALSE(parseArgs(args, o, error)) << ::testing::PrintToString(args);
        EXPECT_FALSE(error.empty());
    }
    // These sit beside the refused ones: a million seconds passes with the default step, a step of
    // 1 passes where 2 does not, and zero is fine for the length and the trace interval but not
    // for the step.
    const std::vector<std::vector<std::string>> accepted = {
        {"--seconds", "0"}, {"--seconds", "1000000"}, {"--dt", "1"}, {"--dt", "0.001", "--seconds", "100"},
        {"--trace-every", "0"}};
    for (const auto& args : accepted) {
        Options o;
        std::string error;
        EXPECT_TRUE(parseArgs(args, o, error)) << ::testing::PrintToString(args) << error;
    }
}

TEST(BadScripts, NonFiniteOrAbsurdNumbersAreRefusedWithTheirLine) {
    // A bad number is refused in any place, the leading time included. 1e39 is a good double but
    // beyond a float's 3.4e38, while 1e7 fits a float and is still refused, so look has a range
    // limit of its own.
    const std::vector<std::string> refused = {
        "nan key down E",          "inf key down E",          "-inf key down E",
        "0 look nan 0",            "0 look inf 0",            "0 look 0 -inf",
        "0 look 1e300 0",          "0 look 1e7 0",            "0 joystick nan 0",
        "0 joystick 0 infinity",   "0 touch begin 1 nan 2",   "0 touch move 1 2 inf",
        "0 mouse down 1e39 0",     "0 mouse move 0 NAN",
    };
    for (const std::string& line : refused) {
        InputScript script;
        std::string error;
        // The good line in front puts the bad one second, so the message must count lines from 1
        // and point past the line that parsed.
        EXPECT_FALSE(script.parse("0 key down E\n" + line + "\n", error)) << line;
        // rfind with position 0 can match only at the very start, which makes this a test of the
        // prefix.
        EXPECT_EQ(error.rfind("line 2:", 0), 0u) << line << ": " << error;
    }
    InputScript fine;
    std::string error;
    // The times 0, 1000 and 0.5 are out of order, and parse takes them as they stand.
    EXPECT_TRUE(fine.parse("0 look 30 -12.5\n1e3 joystick 0 1\n0.5 touch begin 1 1279 719\n", error)) << error;
}

TEST(BadScripts, AValueNestedTooDeeplyIsRefusedWhenParsed) {
    InputScript script;
    std::string error;
    // A parser that recursed once per bracket would need 200000 stack frames here. No world exists
    // in this test, so the refusal has to come from parse alone.
    const std::string deep(200000, '[');
    EXPECT_FALSE(script.parse("0 set G/Gauge.Label " + deep + "\n", error));
    EXPECT_EQ(error.rfind("line 1:", 0), 0u) << error;
    // Brackets inside a text are no nesting.
    EXPECT_TRUE(script.parse("0 set G/Gauge.Label \"" + deep + "\"\n", error)) << error;
}

// Gives each test a new world with a Gauge on "G" and an object "Elsewhere" for references to
// find. The scene owns the gauge; the pointer is good as long as the world is.
struct LiveScript : ::testing::Test {
    std::unique_ptr<World> world = test::makeWorld();
    Gauge* gauge = nullptr;
    void SetUp() override {
        Scene& scene = world->emptyScene();
        scene.create("Elsewhere");
        gauge = scene.create("G")->add<Gauge>();
    }
    // Parses and applies the one line; the error of whichever step failed.
    bool apply(const std::string& line, std::string& error) {
        // A new script each time makes the line number 1. The lines start at time 0, so they are
        // due at time 1, and a line that fails to parse is never applied.
        InputScript script;
        return script.parse(line + "\n", error) && script.applyDue(*world, 1, error);
    }
};

TEST_F(LiveScript, ValuesOfTheWrongKindNameTheirLineAndChangeNothing) {
    const std::vector<std::string> refused = {
        "0 set G/Gauge.Level \xff",          // not UTF-8, shown in the message
        "0 set G/Gauge.Level \"\xc3\x28\"",  // not UTF-8 inside JSON text
        "0 set G/Gauge.Target {\"ref\": 5}",
        "0 set G/Gauge.Target {\"ref\": [\"Elsewhere\"]}",
        "0 set G/Gauge.Target 5",
        "0 set G/Gauge.Level 1e39",
        "0 set G/Gauge.Level -1e400",
        "0 set G/Gauge.Offset [0, 1e39, 0]",
        "0 set G/Gauge.Offset \xfe\xfe",
        "0 call G/Gauge.SetLevel 1e39",
        "0 call G/Gauge.SetLevel \xff",
    };
    for (const std::string& line : refused) {
        std::string error;
        EXPECT_FALSE(apply(line, error)) << line;
        EXPECT_EQ(error.rfind("line 1:", 0), 0u) << line << ": " << error;
        // One gauge serves the whole loop, so these defaults also show that no earlier line left a
        // trace.
        EXPECT_EQ(gauge->Level, 1.0f) << line;
        EXPECT_EQ(gauge->Offset, vec3(0)) << line;
        EXPECT_EQ(gauge->Target.get(), nullptr) << line;
    }
    std::string error;
    // The same field accepts a reference by name, so the refusals above were about the value and
    // not the path.
    ASSERT_TRUE(apply("0 set G/Gauge.Target {\"ref\": \"Elsewhere\"}", error)) << error;
    EXPECT_EQ(gauge->Target->name(), "Elsewhere");
    ASSERT_TRUE(apply("0 set G/Gauge.Label \xff", error)) << error;
    EXPECT_EQ(gauge->Label, "\xff") << "any bytes are a text";
}

struct DeepScenes : ::testing::Test {
    std::unique_ptr<World> world = test::makeWorld();
    std::vector<std::string> errors;
};

TEST_F(DeepScenes, NestingBeyondTheLimitIsAnErrorWithItsLine) {
    const int depth = 100000;
    auto repeat = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    // Each text breaks its lines so that the deep nest stands on the third, which lets one
    // expected prefix, "Deep:3:", serve all the cases.
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"objects in children",
         "{\n\"objects\": [\n" + repeat("{\"name\": \"A\", \"children\": [", depth) + repeat("]}", depth) + "]}"},
        {"lists in settings", "{\n\"settings\": {\"deep\": \n" + repeat("[", depth) + repeat("]", depth) +
                                  "},\n\"objects\": []}"},
        {"lists in a position",
         "{\n\"objects\": [{\"name\": \"A\",\n\"position\": " + repeat("[", depth) + repeat("]", depth) + "}]}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        errors.clear();
        EXPECT_FALSE(SceneLoader::loadText(*world, "Deep", c.text, errors));
        // One error in all, not one for each of the 100000 levels.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind("Deep:3: nested deeper than", 0), 0u) << errors[0];
    }
    // Real scenes nest far less, and load.
    const int fine = 30;
    // Each of the 30 objects opens a brace and a bracket, so with the outer pair this text nests
    // 62 deep.
    EXPECT_TRUE(SceneLoader::loadText(*world, "Fine",
                                      "{\"objects\": [" + repeat("{\"name\": \"A\", \"children\": [", fine) +
                                          repeat("]}", fine) + "]}",
                                      errors))
        << ::testing::PrintToString(errors);
}

TEST(SceneFiles, AFolderWhereASceneShouldBeIsReportedNotThrown) {
    // The process id keeps test runs going on at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("orvella-scenes-" + std::to_string(::getpid()));
    // A failed ASSERT below returns before the final clean-up, so a folder left under the same id
    // is cleared first.
    fs::remove_all(root);
    fs::create_directories(root / "scenes" / "Hall.json");
    // The unnamed stream closes at the end of this statement, so the file is complete before a
    // scene is loaded.
    std::ofstream(root / "scenes" / "Good.json") << "{\"objects\": [{\"name\": \"A\"}]}";
    WorldConfig config = test::testConfig();
    config.dataRoot = root;
    World world(config);

    std::vector<std::string> errors;
    EXPECT_FALSE(SceneLoader::load(world, "Hall", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Hall.json:0: is a folder"), std::string::npos) << errors[0];
    EXPECT_TRUE(world.loadSceneNow("Good"));

    const std::vector<std::string> problems = SceneLoader::checkAll(world);
    // The check goes over the folder's scenes and must report Hall alone, with nothing against
    // Good.
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_NE(problems[0].find("Hall.json:0:"), std::string::npos) << problems[0];
    fs::remove_all(root);
}

}  // namespace
}  // namespace orv
