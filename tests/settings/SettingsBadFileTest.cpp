// Settings files that are odd, huge, not files at all, or links: the player's
// coins and purchases survive, and the game neither crashes nor waits.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/settings/SettingsStore.h"
#include "tests/settings/SettingsTestSupport.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::SettingsTest;

// Overwrites `last` until the log ends. The log grows across the cases of one test, so its last
// line comes from the latest load. A missing or empty log gives an empty string, and the searches
// in it then fail as ordinary expectations.
std::string lastLogLine(const fs::path& log) {
    std::ifstream in(log);
    std::string line, last;
    while (std::getline(in, line)) last = line;
    return last;
}

TEST_F(SettingsTest, OneOddValueDropsOnlyItsKeyAndTheOriginalIsKept) {
    struct Case {
        const char* what;
        const char* coins;  // the odd value, as written in the file
    } cases[] = {{"an int beyond 32 bits", "3000000000"},
                 {"a float below the smallest float", "1e-50"},
                 {"a text", "\"lots\""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both names must be free before a case starts: with an older settings.json.bad in place,
        // the copy would go to settings.json.bad.2 and the comparison below would read the wrong
        // file.
        for (const char* name : {"settings.json", "settings.json.bad"}) fs::remove(dir / name);
        const fs::path file = dir / "settings.json";
        const std::string content = std::string("{\n  \"Coins\": ") + c.coins +
                                    ",\n  \"Diff\": 3,\n  \"EX_Door\": 1,\n  \"NM_BOUGHT\": 1,\n"
                                    "  \"sensitivity\": 14.0\n}\n";
        writeText(file, content);
        SettingsStore store(file);
        // The odd value must vanish, not be bent into range. 3000000000 is above the int32 limit
        // of 2147483647, and 1e-50 would round to 0.0, which would look like a player without
        // coins.
        EXPECT_FALSE(store.has("Coins"));
        EXPECT_EQ(store.readInt("Diff"), 3);
        EXPECT_EQ(store.readInt("EX_Door"), 1);
        EXPECT_EQ(store.readInt("NM_BOUGHT"), 1);
        EXPECT_EQ(store.readFloat("sensitivity"), 14.0f);
        const std::string logged = lastLogLine(logPath);
        EXPECT_NE(logged.find("\"Coins\""), std::string::npos) << logged;
        EXPECT_NE(logged.find("settings.json.bad"), std::string::npos) << logged;
        EXPECT_EQ(readText(dir / "settings.json.bad"), content);
        // The file is rewritten without the odd key at the next save.
        ASSERT_TRUE(store.save());
        // No value was written before this save, so losing a key on load must itself count as a
        // change. Keys come out in byte order, capitals first, and 14.0 keeps its point so that it
        // loads as a float again.
        EXPECT_EQ(readText(file), "{\n  \"Diff\": 3,\n  \"EX_Door\": 1,\n  \"NM_BOUGHT\": 1,\n  \"sensitivity\": 14.0\n}\n");
    }
}

TEST_F(SettingsTest, EveryBadFileKeepsItsOwnCopy) {
    const fs::path file = dir / "settings.json";
    // The first two do not parse at all. The third is valid JSON whose one value has the wrong
    // type, and it must get its own copy just the same.
    const std::vector<std::string> contents = {"first {", "second [", "{\"Diff\": \"third\"}"};
    for (const std::string& content : contents) {
        writeText(file, content);
        SettingsStore store(file);
        // Saving replaces the bad content with what could be read, here nothing, so the next round
        // starts from a usable file and has to find a new name for its copy.
        ASSERT_TRUE(store.save());
    }
    EXPECT_EQ(readText(dir / "settings.json.bad"), contents[0]);
    EXPECT_EQ(readText(dir / "settings.json.bad.2"), contents[1]);
    EXPECT_EQ(readText(dir / "settings.json.bad.3"), contents[2]);
    EXPECT_EQ(readText(file), "{}\n");
    EXPECT_EQ(logLines(), 3);
}

TEST_F(SettingsTest, AFileTooLargeForSettingsIsRefusedWholeAndMovedAside) {
    const fs::path file = dir / "settings.json";
    // Every key reads, but no settings file is ever this big.
    std::string content = "{\"Diff\": 2";
    // Adds distinct keys k0, k1 and so on until the text is just past the limit. The result is
    // still valid JSON, so its size is the one reason left to refuse it.
    for (int i = 0; content.size() <= SettingsStore::maxFileSize; ++i) content += ", \"k" + std::to_string(i) + "\": 1";
    content += "}";
    writeText(file, content);
    SettingsStore store(file);
    // Diff stands at the very start of the file, so this also fails if the store reads up to the
    // limit and keeps what it found there.
    EXPECT_FALSE(store.has("Diff"));
    EXPECT_EQ(logLines(), 1);
    // Checked before any save: loading alone has to move the file away, which leaves the name free
    // for the save below.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(fs::file_size(dir / "settings.json.bad"), content.size());
    store.writeInt("Diff", 1);
    ASSERT_TRUE(store.save());
    EXPECT_EQ(SettingsStore(file).readInt("Diff"), 1);
}

TEST_F(SettingsTest, PipesAndDevicesAreNeitherReadNorReplaced) {
    // `make` puts the object at the settings path, and `untouched` checks after the refused save
    // that the same kind of object is still there.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        std::function<bool(const fs::path&)> untouched;
    } cases[] = {
        // Opening a pipe for reading waits for a writer that never comes.
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         [](const fs::path& p) { return fs::is_fifo(fs::symlink_status(p)); }},
        // Reading /dev/zero never ends.
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         [](const fs::path& p) { return fs::is_symlink(p) && fs::is_character_file("/dev/zero"); }},
        {"a link to /dev/null", [](const fs::path& p) { fs::create_symlink("/dev/null", p); },
         [](const fs::path& p) { return fs::is_symlink(p) && fs::is_character_file("/dev/null"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir / "settings.json";
        // Removing a link takes away the link itself and not the device it points to.
        fs::remove(file);
        c.make(file);
        const int linesBefore = logLines();
        SettingsStore store(file);
        EXPECT_FALSE(store.has("Diff"));
        EXPECT_EQ(logLines(), linesBefore + 1);
        store.writeInt("Diff", 4);
        // The save has to report failure, since replacing the pipe or link with a regular file
        // would destroy something that is not a settings file. The new value stays readable in
        // memory.
        EXPECT_FALSE(store.save());
        EXPECT_EQ(store.readInt("Diff"), 4);
        EXPECT_TRUE(c.untouched(file));
        EXPECT_FALSE(fs::exists(dir / "settings.json.bad"));
    }
}

TEST_F(SettingsTest, ASymbolicLinkIsReadAndWrittenThrough) {
    fs::create_directories(dir / "real");
    const fs::path target = dir / "real" / "orvella.json";
    writeText(target, "{\"Diff\": 1}");
    // A relative link, and an absolute link to that link.
    const fs::path link = dir / "settings.json";
    // A relative target is resolved from the folder that holds the link, not from the working
    // directory, so this one leads to dir/real/orvella.json.
    fs::create_symlink("real/orvella.json", link);
    const fs::path outer = dir / "outer.json";
    fs::create_symlink(link, outer);
    for (const fs::path& path : {link, outer}) {
        SCOPED_TRACE(path.filename().string());
        SettingsStore store(path);
        EXPECT_EQ(store.readInt("Diff"), 1);
        // The two passes need different numbers. The second pass loads the 2.5 saved by the first,
        // and writing 2.5 again would be no change, so its save would prove nothing.
        store.writeFloat("Coins", path == link ? 2.5f : 3.5f);
        ASSERT_TRUE(store.save());
        // A save that renames its new file onto the given path would turn the link into a regular
        // file and leave the target with old values. The link has to be resolved first.
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_TRUE(fs::is_symlink(outer));
        EXPECT_EQ(SettingsStore(target).readFloat("Coins"), path == link ? 2.5f : 3.5f);
    }
    // A bad target keeps its copy beside itself, and the link stays a link.
    writeText(target, "{\"Diff\": 2, \"Coins\": true}");
    SettingsStore store(link);
    EXPECT_EQ(store.readInt("Diff"), 2);
    ASSERT_TRUE(store.save());
    EXPECT_EQ(readText(dir / "real" / "orvella.json.bad"), "{\"Diff\": 2, \"Coins\": true}");
    EXPECT_TRUE(fs::is_symlink(link));
    // The one line is for the boolean Coins. Both passes through the links before it loaded
    // without a warning.
    EXPECT_EQ(logLines(), 1);

    // A link whose target does not exist yet: the first save makes it.
    fs::remove(target);
    SettingsStore fresh(link);
    fresh.writeInt("Diff", 4);
    ASSERT_TRUE(fresh.save());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(SettingsStore(target).readInt("Diff"), 4);
}

TEST_F(SettingsTest, TemporaryFilesOfKilledProcessesAreCleanedUpOnly) {
    // A child that has exited and been waited for gives a process id that no longer runs. Without
    // waitpid it would remain a zombie that still holds its id. _exit skips the exit handlers and
    // stdio buffers inherited from the test.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string dead = "settings.json.tmp." + std::to_string(child) + ".3";
    const std::string alive = "settings.json.tmp." + std::to_string(::getpid()) + ".9";
    // Of the four, just `dead` may go. `alive` carries the id of this test process, "notes" is no
    // process id, and the last belongs to another file name.
    for (const std::string& name : {dead, alive, std::string("settings.json.tmp.notes"), std::string("other.tmp.1.1")})
        writeText(dir / name, "{\"Diff\": ");
    writeText(dir / "settings.json", "{\"Diff\": 1}");
    SettingsStore store(dir / "settings.json");
    EXPECT_EQ(store.readInt("Diff"), 1);
    EXPECT_FALSE(fs::exists(dir / dead));
    EXPECT_TRUE(fs::exists(dir / alive)) << "a running process may still be saving";
    EXPECT_TRUE(fs::exists(dir / "settings.json.tmp.notes"));
    EXPECT_TRUE(fs::exists(dir / "other.tmp.1.1"));
    // Clearing up after a killed process is routine and must not reach the log.
    EXPECT_EQ(logLines(), 0);
}

}  // namespace
}  // namespace orv
