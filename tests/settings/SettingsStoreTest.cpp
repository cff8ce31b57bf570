/*
 * Pins down how a settings store reads, keeps and saves values, from a first run without a file to
 * a folder that cannot be written. Many tests write values in memory, save, and open a second
 * store on the same path, so that the check is on the file and not on the first store's memory.
 * Others plant a file first and look at what survives loading. Two further signs are used
 * throughout: the number of log lines, and whether a deleted file comes back after a save. The
 * last test covers where the file lives by default.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/settings/SettingsStore.h"
#include "tests/settings/SettingsTestSupport.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::SettingsTest;

// Comparing floats with == would accept 0.0 for -0.0. Comparing the raw bits also catches a lost
// sign.
uint32_t bitsOf(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

TEST_F(SettingsTest, AbsentKeysReadTheirDefault) {
    SettingsStore store(dir / "settings.json");
    EXPECT_FALSE(store.has("Diff"));
    EXPECT_EQ(store.readInt("Diff"), 0);
    EXPECT_EQ(store.readInt("Diff", 7), 7);
    EXPECT_EQ(store.readFloat("sensitivity", 2.0f), 2.0f);
    EXPECT_EQ(store.readFloat("Coins"), 0.0f);
    // A missing file is the normal first run: nothing on the log, nothing written.
    EXPECT_EQ(logLines(), 0);
    EXPECT_TRUE(store.save());
    // The reads above asked for keys with defaults. Those defaults must not enter the store, or
    // this save would have created a file.
    EXPECT_FALSE(fs::exists(dir / "settings.json"));
}

TEST(SettingsStoreInMemory, KeysAreCaseSensitive) {
    SettingsStore store;
    store.writeInt("Diff", 3);
    EXPECT_EQ(store.readInt("diff", -1), -1);
    EXPECT_FALSE(store.has("DIFF"));
    EXPECT_EQ(store.readInt("Diff"), 3);
}

TEST(SettingsStoreInMemory, KeepsValuesAndHasNothingToSave) {
    SettingsStore store;
    store.writeFloat("Coins", 4.5f);
    EXPECT_TRUE(store.path().empty());
    // Without a path there is nowhere to write, and that counts as success even with unsaved
    // values. A caller needs no special case for a store in memory.
    EXPECT_TRUE(store.save());
    EXPECT_EQ(store.readFloat("Coins"), 4.5f);
}

TEST_F(SettingsTest, ValuesRoundTripBitIdenticalThroughTheFile) {
    const std::vector<int32_t> ints = {0, 1, -1, 42, -123456789, std::numeric_limits<int32_t>::max(),
                                       std::numeric_limits<int32_t>::min()};
    // Picked where text conversion tends to lose bits: 0.1 has no exact binary form, 16777216 is
    // 2^24, where floats stop holding every whole number, and the last is the closest float above
    // 1. The largest, smallest normal and smallest denormal values mark the ends of the range.
    const std::vector<float> floats = {0.1f, 1.0f, 1e-7f, 3.4e38f, -2.5f, 0.0f, -0.0f, 14.0f,
                                       0.3f, 16777216.0f, 123456.789f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::denorm_min(),
                                       std::nextafter(1.0f, 2.0f)};
    const fs::path file = dir / "settings.json";
    {
        SettingsStore store(file);
        for (size_t i = 0; i < ints.size(); ++i) store.writeInt("i" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < floats.size(); ++i) store.writeFloat("f" + std::to_string(i), floats[i]);
        ASSERT_TRUE(store.save());
    }
    // A fallback of 99 is not among the saved values, so a missing key cannot pass for one that
    // was loaded.
    SettingsStore loaded(file);
    for (size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(loaded.readInt("i" + std::to_string(i), 99), ints[i]) << "int " << ints[i];
    for (size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(bitsOf(loaded.readFloat("f" + std::to_string(i), 99.0f)), bitsOf(floats[i]))
            << "float " << floats[i];
    EXPECT_EQ(logLines(), 0);
}

TEST_F(SettingsTest, FileIsSortedOneKeyPerLineWithFloatsKeepingAPoint) {
    const fs::path file = dir / "settings.json";
    SettingsStore store(file);
    store.writeInt("Diff", 1);
    store.writeFloat("Coins", 1.5f);
    store.writeFloat("a", 3.0f);
    store.writeFloat("b", 1e-7f);
    store.writeInt("B", -5);
    ASSERT_TRUE(store.save());
    // Sorting is by byte, so "B" comes before "Coins" and "a" after "Diff". The file has no type
    // marks: 3.0 written as 3 would load as an int, and readFloat would then return its default.
    EXPECT_EQ(readText(file),
              "{\n"
              "  \"B\": -5,\n"
              "  \"Coins\": 1.5,\n"
              "  \"Diff\": 1,\n"
              "  \"a\": 3.0,\n"
              "  \"b\": 1e-07\n"
              "}\n");
}

TEST_F(SettingsTest, AKeyOfTheOtherTypeReadsAsAbsent) {
    const fs::path file = dir / "settings.json";
    // The point alone makes Coins a float and Diff an int.
    writeText(file, R"({"Coins": 2.0, "Diff": 2})");
    SettingsStore store(file);
    EXPECT_EQ(store.readInt("Coins", -1), -1);
    EXPECT_EQ(store.readFloat("Diff", -1.0f), -1.0f);
    EXPECT_EQ(store.readFloat("Coins"), 2.0f);
    EXPECT_EQ(store.readInt("Diff"), 2);

    // Writing replaces the type too, and the file keeps it.
    store.writeInt("Coins", 7);
    store.writeFloat("Diff", 2.0f);
    ASSERT_TRUE(store.save());
    SettingsStore loaded(file);
    // A key holds one value of one type. After the int 7 replaces the float, reading Coins as a
    // float has to give the fallback and not the old 2.0 or a converted 7.0.
    EXPECT_EQ(loaded.readInt("Coins"), 7);
    EXPECT_EQ(loaded.readFloat("Coins", -1.0f), -1.0f);
    EXPECT_EQ(loaded.readFloat("Diff"), 2.0f);
    EXPECT_EQ(loaded.readInt("Diff", -1), -1);
}

TEST_F(SettingsTest, SaveWritesOnlyWhenSomethingChanged) {
    const fs::path file = dir / "settings.json";
    SettingsStore store(file);
    store.writeInt("Diff", 1);
    store.writeFloat("Coins", 0.5f);
    ASSERT_TRUE(store.save());
    ASSERT_TRUE(fs::exists(file));

    // With the file gone, a save that writes would bring it back.
    fs::remove(file);
    EXPECT_TRUE(store.save());
    EXPECT_FALSE(fs::exists(file));

    // Writing the values it already holds is no change either.
    store.writeInt("Diff", 1);
    store.writeFloat("Coins", 0.5f);
    EXPECT_TRUE(store.save());
    EXPECT_FALSE(fs::exists(file));

    // Same number, other type, or 0.0 against -0.0: a change.
    const std::vector<std::pair<const char*, std::function<void(SettingsStore&)>>> changes = {
        {"int to float", [](SettingsStore& s) { s.writeFloat("Diff", 1.0f); }},
        {"float sign of zero", [](SettingsStore& s) { s.writeFloat("Zero", -0.0f); }},
        {"new key", [](SettingsStore& s) { s.writeInt("Music", 0); }},
        {"new value", [](SettingsStore& s) { s.writeFloat("Coins", 0.75f); }},
    };
    // Zero has to be saved as 0.0 first. Otherwise writing -0.0 would count as a new key, and the
    // case would not test the sign.
    store.writeFloat("Zero", 0.0f);
    ASSERT_TRUE(store.save());
    // The cases share one store and build on each other, so each starts from what the one before
    // it saved.
    for (const auto& [what, change] : changes) {
        // With the file gone, its return shows that the change was noticed and written. The result
        // of save() alone would not, since it is also true when there is nothing to do.
        fs::remove(file);
        change(store);
        EXPECT_TRUE(store.save()) << what;
        EXPECT_TRUE(fs::exists(file)) << what;
    }
}

TEST_F(SettingsTest, LoadedStoreIsCleanUntilWritten) {
    const fs::path file = dir / "settings.json";
    writeText(file, R"({"Diff": 3})");
    SettingsStore store(file);
    // Removed after loading, so a store that treated its loaded values as unsaved would bring the
    // file back.
    fs::remove(file);
    EXPECT_TRUE(store.save());
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(SettingsTest, SaveCreatesMissingFoldersAndLeavesNoTemporaryFile) {
    const fs::path file = dir / "a" / "b" / "settings.json";
    SettingsStore store(file);
    store.writeInt("Diff", 4);
    ASSERT_TRUE(store.save());
    EXPECT_EQ(SettingsStore(file).readInt("Diff"), 4);
    // Looks at the whole folder, because a temporary file left by the save would sit beside the
    // settings under a longer name.
    for (const auto& entry : fs::directory_iterator(dir / "a" / "b"))
        EXPECT_EQ(entry.path().filename(), "settings.json") << "left behind";
}

TEST_F(SettingsTest, BadFilesKeepWhatReadsLogOneLineAndLeaveACopy) {
    struct Case {
        const char* what;
        std::string content;
        std::vector<std::string> kept;  // the keys that read
    };
    // Reading keeps what came before the damage: in "cut inside a key" Diff is complete and stays.
    // A wrong value costs just its own key, so Coins after it still reads. The number cases sit at
    // the edge: 2147483648 is one above the int32 maximum, and 1e39 is above the largest float,
    // about 3.4e38. Text after the first object is not read for keys, so the second of "two
    // objects" is lost.
    const std::vector<Case> cases = {
        {"garbage", "not json at all \x01\xff", {}},
        {"empty file", "", {}},
        {"truncated", "{\n  \"Coins\": 1.5,\n  \"Diff\": 1", {"Coins", "Diff"}},
        {"truncated number", "{\"Diff\": 1", {"Diff"}},
        {"cut inside a key", "{\"Diff\": 1, \"Coi", {"Diff"}},
        {"array", "[1, 2, 3]", {}},
        {"bare number", "5", {}},
        {"string value", R"({"Diff": "1", "Coins": 2.5})", {"Coins"}},
        {"boolean value", R"({"Diff": true, "Coins": 2.5})", {"Coins"}},
        {"null value", R"({"Diff": null, "Coins": 2.5})", {"Coins"}},
        {"nested object", R"({"Diff": {"x": 1, "y": [2]}, "Coins": 2.5})", {"Coins"}},
        {"array value", R"({"Diff": [1, [2, {"a": 3}]], "Coins": 2.5})", {"Coins"}},
        {"int above int32", R"({"Diff": 2147483648, "Coins": 2.5})", {"Coins"}},
        {"int below int32", R"({"Diff": -2147483649, "Coins": 2.5})", {"Coins"}},
        {"int beyond 64 bits", R"({"Diff": 123456789012345678901234567890, "Coins": 2.5})", {"Coins"}},
        {"float beyond float", R"({"Diff": 1, "Coins": 1e39})", {"Diff"}},
        {"float below float", R"({"Diff": 1, "Coins": 1e-50})", {"Diff"}},
        {"trailing garbage", R"({"Diff": 1} x)", {"Diff"}},
        {"two objects", R"({"Diff": 1}{"Coins": 2.5})", {"Diff"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The third name is cleared too, since the end of the case checks that no second copy was
        // made.
        for (const char* name : {"settings.json", "settings.json.bad", "settings.json.bad.2"}) fs::remove(dir / name);
        const fs::path file = dir / "settings.json";
        writeText(file, c.content);
        const int linesBefore = logLines();
        SettingsStore store(file);
        for (const char* key : {"Diff", "Coins"}) {
            // Checks both keys in both directions: a key listed in `kept` must be there, and one
            // that is not listed must be absent.
            const bool kept = std::find(c.kept.begin(), c.kept.end(), key) != c.kept.end();
            EXPECT_EQ(store.has(key), kept) << key;
        }
        // One line per bad file, however many things are wrong in it, so the count goes up by
        // exactly one.
        EXPECT_EQ(logLines(), linesBefore + 1);
        ASSERT_TRUE(fs::exists(dir / "settings.json.bad"));
        EXPECT_EQ(readText(dir / "settings.json.bad"), c.content);
        // The next save writes back what was kept, and that file reads clean.
        ASSERT_TRUE(store.save());
        SettingsStore again(file);
        for (const std::string& key : c.kept) EXPECT_TRUE(again.has(key)) << key;
        // Opening the saved file adds no line and, as checked next, no second copy. Without that,
        // one damaged file would warn again at later starts.
        EXPECT_EQ(logLines(), linesBefore + 1);
        EXPECT_FALSE(fs::exists(dir / "settings.json.bad.2"));
    }
}

TEST_F(SettingsTest, GameGoesOnAfterACorruptFile) {
    const fs::path file = dir / "settings.json";
    writeText(file, "{\"Diff\": ");
    SettingsStore store(file);
    store.writeInt("Diff", 2);
    ASSERT_TRUE(store.save());
    EXPECT_EQ(SettingsStore(file).readInt("Diff"), 2);
    // The save that followed must leave the copy with the bytes as they were found.
    EXPECT_EQ(readText(dir / "settings.json.bad"), "{\"Diff\": ");
}

TEST_F(SettingsTest, AFolderInPlaceOfTheFileIsLeftAloneAndTheGameRunsFromMemory) {
    const fs::path file = dir / "settings.json";
    fs::create_directory(file);
    // A file inside the folder shows whether its contents survive, not just the folder itself.
    writeText(file / "keep.txt", "the player's own things");
    SettingsStore store(file);
    EXPECT_FALSE(store.has("Diff"));
    EXPECT_EQ(logLines(), 1);
    store.writeInt("Diff", 2);
    // Unlike a store without a path, this one has a place to save to and cannot use it, so the
    // caller is told.
    EXPECT_FALSE(store.save());
    EXPECT_EQ(store.readInt("Diff"), 2);
    EXPECT_EQ(readText(file / "keep.txt"), "the player's own things");
    EXPECT_FALSE(fs::exists(dir / "settings.json.bad"));
}

TEST_F(SettingsTest, UnwritableFileWarnsOncePerFailingStreakAndKeepsValues) {
    // A regular file where the folder should be: no user, root included, can write there.
    const fs::path blocker = dir / "blocker";
    writeText(blocker, "x");
    const fs::path file = blocker / "settings.json";
    SettingsStore store(file);
    // Nothing can exist below a regular file, so loading treats this as a missing file and stays
    // silent. The trouble shows at the first save.
    EXPECT_EQ(logLines(), 0);

    store.writeInt("Diff", 3);
    store.writeFloat("Coins", 9.5f);
    EXPECT_FALSE(store.save());
    // The second try has to fail as well: a failed save must not mark the values as saved, or this
    // call would find nothing to do and return true.
    EXPECT_FALSE(store.save());
    EXPECT_EQ(logLines(), 1);
    EXPECT_EQ(store.readInt("Diff"), 3);
    EXPECT_EQ(store.readFloat("Coins"), 9.5f);

    // Once the folder can be made, the next save commits what is in memory.
    fs::remove(blocker);
    // Nothing was written to the store since the failures, so this works just because the values
    // still count as unsaved. The save also makes the folder in place of the removed blocker.
    EXPECT_TRUE(store.save());
    EXPECT_EQ(SettingsStore(file).readInt("Diff"), 3);

    // A new failing streak warns again.
    fs::remove_all(blocker);
    // The save above turned the blocker into a folder with the settings in it, which is why the
    // whole tree was removed before this file could take its place.
    writeText(blocker, "x");
    store.writeInt("Diff", 4);
    EXPECT_FALSE(store.save());
    EXPECT_FALSE(store.save());
    // One line for each streak. The successful save in between is what allows the second warning.
    EXPECT_EQ(logLines(), 2);
}

// The file is plain JSON, which has no NaN or infinity: such writes are refused.
TEST_F(SettingsTest, NonFiniteFloatsAreRefusedAndTheOldValueKept) {
    const fs::path file = dir / "settings.json";
    SettingsStore store(file);
    store.writeFloat("sensitivity", 3.0f);
    ASSERT_TRUE(store.save());
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        store.writeFloat("sensitivity", bad);
        // One write meets a key with an old value to keep, the other a key that must not come into
        // being.
        store.writeFloat("Fresh", bad);
        EXPECT_EQ(store.readFloat("sensitivity"), 3.0f);
        EXPECT_FALSE(store.has("Fresh"));
    }
    // Three bad values, two refused writes for each, one line per refusal: 3 * 2 = 6.
    EXPECT_EQ(logLines(), 6);
    fs::remove(file);
    EXPECT_TRUE(store.save());
    EXPECT_FALSE(fs::exists(file)) << "a refused write must not count as a change";
}

TEST_F(SettingsTest, ToJsonKeepsIntsAsIntegersAndFloatsAsFloats) {
    SettingsStore store;
    store.writeInt("Diff", -2);
    store.writeFloat("Coins", 1.0f);
    const nlohmann::json j = store.toJson();
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j.size(), 2u);
    // 1.0 and -2 could both be stored as plain numbers, so the JSON type is checked as well as the
    // value.
    EXPECT_TRUE(j.at("Diff").is_number_integer());
    EXPECT_EQ(j.at("Diff").get<int>(), -2);
    EXPECT_TRUE(j.at("Coins").is_number_float());
    EXPECT_EQ(j.at("Coins").get<float>(), 1.0f);
    // A default nlohmann value is null. An empty store still has to give an object, so that it can
    // be written and read as a settings file.
    EXPECT_TRUE(SettingsStore().toJson().is_object());
}

TEST(SettingsUserDataDir, FollowsXdgDataHomeOnlyWhenAbsolute) {
    struct Case {
        const char* xdg;  // nullptr: unset
        const char* home;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"/data/x", "/home/p", "/data/x/orvella"},
        {nullptr, "/home/p", "/home/p/.local/share/orvella"},
        {"", "/home/p", "/home/p/.local/share/orvella"},
        {"relative/dir", "/home/p", "/home/p/.local/share/orvella"},
    };
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied before the first setenv, which may invalidate what getenv returned. From here on the
    // old pointers just tell whether a variable was set, a difference the empty string in the copy
    // would hide.
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    for (const Case& c : cases) {
        if (c.xdg)
            ::setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        ::setenv("HOME", c.home, 1);
        EXPECT_EQ(SettingsStore::userDataDir(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
        // The default file is settings.json inside the same folder, so both functions have to
        // follow the environment together.
        EXPECT_EQ(SettingsStore::defaultPath(), fs::path(c.expected) / "settings.json");
    }
    // Puts the environment back for tests that run later in this process. A variable that was
    // unset is unset again and not left empty.
    if (oldXdg)
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    if (oldHome)
        ::setenv("HOME", savedHome.c_str(), 1);
    else
        ::unsetenv("HOME");
}

}  // namespace
}  // namespace orv
