// The headless runner, driven as tests and bots drive it: through the executable.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/wait.h>

#include "support/RunGame.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

using test::runGame;
using Result = test::GameRun;

// Starts the game executable with command-line options and checks its exit code and printed text.
// writeTemp puts scripts and settings files in a temporary folder named after the process id, so
// test processes running side by side do not share files, and a second write under the same name
// replaces the first. The output mixes log lines with JSON objects, so the tests pick out the JSON
// before parsing it. The expected codes are 0 for a normal run, 2 for a bad option or script, and
// 1 for a scene that does not exist.
fs::path writeTemp(const std::string& name, const std::string& text) {
    fs::path dir = fs::temp_directory_path() / ("orvella-runner-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the runner opens it.
    std::ofstream(dir / name) << text;
    return dir / name;
}

// The trace lines of a run's output, without the log lines (which say how long a load took).
std::string traceOf(const std::string& out) {
    std::istringstream lines(out);
    std::string line, trace;
    while (std::getline(lines, line))
        if (!line.empty() && line.front() == '{') trace += line + "\n";
    // getline drops the newline, so each kept line gets it back; a run that traced nothing gives
    // an empty string.
    return trace;
}

TEST(RunnerTest, SameSeedSettingsAndInputGiveTheSameTrace) {
    fs::path script = writeTemp("walk.txt", "0.5 key down E\n0.6 key up E\n1.0 joystick 0 1\n");
    std::string args = "--headless --scene EndScene --seconds 2 --seed 5 --input " + script.string() +
                       " --trace CameraRig.position,Ending.active,Missing.active --trace-every 0.5";
    Result a = runGame(args), b = runGame(args);
    ASSERT_EQ(a.exitCode, 0) << a.out;
    const std::string trace = traceOf(a.out);
    EXPECT_EQ(trace, traceOf(b.out));
    std::istringstream lines(trace);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        auto j = nlohmann::json::parse(line);
        EXPECT_EQ(j["scene"], "EndScene");
        EXPECT_EQ(j["Ending.active"], true);
        EXPECT_TRUE(j["CameraRig.position"].is_array());
        EXPECT_TRUE(j["Missing.active"].is_null()) << "an absent object traces as null";
        ++count;
    }
    // Two seconds at one line every 0.5 s gives 2 / 0.5 = 4 lines; tracing at both ends would give
    // 5.
    EXPECT_EQ(count, 4) << a.out;
}

TEST(RunnerTest, PlacePutsAnObjectAtAWorldPoint) {
    fs::path script = writeTemp("place.txt", "0.5 place Ending 3 4.5 -2 90\n");
    Result r = runGame("--headless --scene EndScene --seconds 1 --input " + script.string() +
                       " --trace Ending.position --trace-every 0.9");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::istringstream lines(traceOf(r.out));
    // Only the last line counts: the object is placed at 0.5 s, and an earlier line may still show
    // where it stood before.
    std::string line, last;
    while (std::getline(lines, line)) last = line;
    auto at = nlohmann::json::parse(last)["Ending.position"];
    ASSERT_EQ(at.size(), 3u) << last;
    EXPECT_NEAR(at[0].get<double>(), 3, 1e-4);
    EXPECT_NEAR(at[1].get<double>(), 4.5, 1e-4);
    EXPECT_NEAR(at[2].get<double>(), -2, 1e-4);
}

TEST(RunnerTest, MalformedScriptsAndOptionsExitWithTwo) {
    struct Case {
        std::string script;
        std::string expected;  // a piece of the message
    } cases[] = {
        {"0 key down E\nsoon key up E\n", "line 2"},
        {"0 key sideways E\n", "line 1"},
        {"# comment\n\n1 touch begin one 2 3\n", "line 3"},
        {"1 dance\n", "unknown command 'dance'"},
        {"0 call NoSuchType.Go\n", "unknown component type"},
        {"0 press NoSuchButton\n", "no on-screen control"},
        {"0 place Ending 1 2\n", "line 1"},
        {"0 place NoSuchThing 1 2 3\n", "no object named"},
    };
    for (auto& c : cases) {
        fs::path script = writeTemp("bad.txt", c.script);
        Result r = runGame("--headless --scene Menu --seconds 0.1 --input " + script.string());
        EXPECT_EQ(r.exitCode, 2) << c.script << r.out;
        EXPECT_NE(r.out.find(c.expected), std::string::npos) << c.script << r.out;
    }
    // Bad options also give 2: seconds that are not a number, an unknown option, and a setting
    // with no value or with one that cannot be read.
    EXPECT_EQ(runGame("--headless --seconds abc").exitCode, 2);
    EXPECT_EQ(runGame("--bogus").exitCode, 2);
    EXPECT_EQ(runGame("--headless --set Diff").exitCode, 2);
    EXPECT_EQ(runGame("--headless --set Diff=x1").exitCode, 2);
    // The options are well formed here and the failure comes from loading, hence 1 and not 2.
    EXPECT_EQ(runGame("--headless --scene NoSuchScene --seconds 0.1").exitCode, 1);
}

TEST(RunnerTest, SettingsAreWrittenDumpedAndKept) {
    fs::path file = writeTemp("settings.json", "");
    // writeTemp is called for the folder and the path; removing the file makes the first run start
    // with no stored settings.
    fs::remove(file);
    Result r = runGame("--headless --scene EndScene --seconds 0.1 --settings " + file.string() +
                       " --set Diff=3 --set Coins=2.5 --set sensitivity=14.0 --dump-settings");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    // The dump is found by the last opening brace in the output. This holds while the dump is a
    // flat object and the last thing printed.
    auto dumped = nlohmann::json::parse(r.out.substr(r.out.rfind('{')));
    EXPECT_EQ(dumped["Diff"], 3);
    EXPECT_TRUE(dumped["Diff"].is_number_integer());
    EXPECT_EQ(dumped["Coins"], 2.5);
    // 14.0 has a whole value but must stay a floating-point number, just as 3 must stay an
    // integer.
    EXPECT_TRUE(dumped["sensitivity"].is_number_float());
    // No --set this time, so the 3 can only come from the file.
    r = runGame("--headless --scene EndScene --seconds 0.1 --settings " + file.string() + " --dump-settings");
    dumped = nlohmann::json::parse(r.out.substr(r.out.rfind('{')));
    EXPECT_EQ(dumped["Diff"], 3) << "the store persists between runs";
}

// Scripts and options may hold any bytes; what the runner prints stays JSON,
// with the bytes that are not UTF-8 replaced.
TEST(RunnerTest, TextThatIsNotUtf8IsTracedAndDumpedReplaced) {
    // The bytes ff and fe never occur in UTF-8. A hex escape takes in every hex digit after it, so
    // the text that follows must begin with another character, as the 'o' does here.
    fs::path script = writeTemp("bytes.txt", "0.05 set Text.text \xff\xfeok\n");
    Result r = runGame("--headless --scene Menu --seconds 0.1 --input " + script.string() +
                       " --trace Text.text,\xff.active --set K\xff=1 --dump-settings");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    // U+FFFD, the replacement character, as its three UTF-8 bytes.
    const std::string replaced = "\xef\xbf\xbd";
    int traced = 0, dumps = 0;
    bool textTraced = false;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] != '{') continue;  // the log
        const nlohmann::json j = nlohmann::json::parse(line);
        // Trace lines carry a "frame" key; the other JSON line is the settings dump, expected
        // once.
        if (j.contains("frame")) {
            ++traced;
            EXPECT_TRUE(j.contains(replaced + ".active")) << line;
            // The text is set at 0.05 s, so earlier lines may differ and one match is enough. Each
            // bad byte gets a replacement of its own, hence two before "ok".
            textTraced = textTraced || j["Text.text"] == replaced + replaced + "ok";
        } else {
            ++dumps;
            EXPECT_EQ(j["K" + replaced], 1) << line;
        }
    }
    EXPECT_GT(traced, 0) << r.out;
    EXPECT_TRUE(textTraced) << r.out;
    EXPECT_EQ(dumps, 1) << r.out;
}

TEST(RunnerTest, AFolderGivenAsTheScriptStopsTheRun) {
    // The file "x" only serves to create this process's folder and learn its path.
    fs::path folder = writeTemp("x", "").parent_path() / "script-folder";
    fs::create_directories(folder);
    Result r = runGame("--headless --scene EndScene --seconds 0.1 --input " + folder.string());
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_NE(r.out.find("is a folder"), std::string::npos) << r.out;
}

TEST(RunnerTest, HelpListsEveryOption) {
    Result r = runGame("--help");
    EXPECT_EQ(r.exitCode, 0);
    for (const char* opt : {"--headless", "--scene", "--seconds", "--dt", "--seed", "--settings", "--set",
                            "--dump-settings", "--input", "--trace", "--trace-every", "--check-scenes"})
        EXPECT_NE(r.out.find(opt), std::string::npos) << opt;
}

}  // namespace
}  // namespace orv
