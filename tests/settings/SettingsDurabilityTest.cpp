// Saving survives the worst: the game killed at any moment of a save, a
// thousand times over, and two games saving the same file at once. Every look
// at the file finds the old or the new values, whole.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

#include "engine/settings/SettingsStore.h"
#include "tests/settings/SettingsTestSupport.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::SettingsTest;

// Enough keys that a save takes more than one small write to the disk cache.
constexpr int keyCount = 200;

std::string keyName(int i) { return "Key" + std::to_string(i); }

// Saves all keys equal to a rising generation, and "Who" naming the saver.
// Writes a byte to `ready` after its first save, so that the parent's kill
// lands among the saves however busy the machine is.
[[noreturn]] void saveUntilKilled(const fs::path& file, int who, int ready) {
    SettingsStore store(file);
    int32_t generation = store.readInt(keyName(0));
    // In case the parent dies first.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool told = false;
    while (std::chrono::steady_clock::now() < giveUp) {
        ++generation;
        store.writeInt("Who", who);
        for (int i = 0; i < keyCount; ++i) store.writeInt(keyName(i), generation);
        store.save();
        if (!told) told = ::write(ready, "x", 1) == 1;
    }
    ::_exit(0);
}

// The generation of a whole file, or -1 with a message for a torn or bad one.
int32_t wholeGeneration(const fs::path& file, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const SettingsStore::Reading r = SettingsStore::parse(text);
    if (!r.clean() || r.values.size() != keyCount + 1) {
        why = "torn or partial file: " + std::to_string(r.values.size()) + " keys, " + r.error;
        return -1;
    }
    const auto first = r.values.find(keyName(0));
    for (const auto& [key, value] : r.values)
        if (key != "Who" && value != first->second) {
            why = "keys of two generations";
            return -1;
        }
    return std::get<int32_t>(first->second);
}

struct Saver {
    pid_t pid = -1;
    int ready[2] = {-1, -1};
};

Saver startSaver(const fs::path& file, int who) {
    Saver s;
    if (::pipe(s.ready) != 0) return s;
    s.pid = ::fork();
    if (s.pid == 0) saveUntilKilled(file, who, s.ready[1]);
    return s;
}

// Waits for its first save; false when it never made one.
bool firstSaveDone(Saver& s) {
    char byte;
    bool ok = ::read(s.ready[0], &byte, 1) == 1;
    ::close(s.ready[0]);
    ::close(s.ready[1]);
    return ok;
}

bool killedBySignal(const Saver& s) {
    int status = 0;
    return ::kill(s.pid, SIGKILL) == 0 && ::waitpid(s.pid, &status, 0) == s.pid && WIFSIGNALED(status);
}

void seed(const fs::path& file) {
    SettingsStore store(file);
    store.writeInt("Who", 0);
    for (int i = 0; i < keyCount; ++i) store.writeInt(keyName(i), 0);
    ASSERT_TRUE(store.save());
}

size_t temporaryFilesBeside(const fs::path& file) {
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(file.parent_path()))
        n += e.path().filename().string().starts_with(file.filename().string() + ".tmp.");
    return n;
}

TEST_F(SettingsTest, KilledAThousandTimesWhileSavingTheFileIsNeverTorn) {
    // Four games, each with its own file, killed in turn: four kills a round.
    constexpr int lanes = 4;
    std::vector<fs::path> files;
    for (int lane = 0; lane < lanes; ++lane) {
        fs::create_directories(dir / std::to_string(lane));
        files.push_back(dir / std::to_string(lane) / "settings.json");
        seed(files.back());
    }
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> delayMicros(0, 1500);
    std::vector<int32_t> lastGeneration(lanes, 0);
    int kills = 0;
    for (int round = 0; round < 250; ++round) {
        std::vector<Saver> savers;
        for (int lane = 0; lane < lanes; ++lane) {
            savers.push_back(startSaver(files[lane], 1));
            ASSERT_GT(savers.back().pid, 0);
        }
        for (Saver& s : savers) ASSERT_TRUE(firstSaveDone(s)) << "round " << round;
        for (int lane = 0; lane < lanes; ++lane) {
            std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
            ASSERT_TRUE(killedBySignal(savers[lane])) << "round " << round;
            ++kills;
        }
        for (int lane = 0; lane < lanes; ++lane) {
            std::string why;
            const int32_t generation = wholeGeneration(files[lane], why);
            ASSERT_GE(generation, 0) << why << " after kill " << kills;
            ASSERT_GT(generation, lastGeneration[lane]) << "a finished save was lost in round " << round;
            lastGeneration[lane] = generation;
        }
    }
    // Each kill may leave its temporary file; the next start clears them all.
    for (const fs::path& file : files) {
        SettingsStore afterwards(file);
        EXPECT_EQ(temporaryFilesBeside(file), 0u);
        EXPECT_FALSE(fs::exists(file.parent_path() / "settings.json.bad"));
    }
    EXPECT_EQ(logLines(), 0);
    std::printf("%d kills while saving, no torn file\n", kills);
}

TEST_F(SettingsTest, TwoGamesSavingTheSameFileAtOnceNeverTearIt) {
    const fs::path file = dir / "settings.json";
    seed(file);
    std::mt19937 random(77);
    std::uniform_int_distribution<int> delayMicros(0, 2000);
    int kills = 0, reads = 0;
    for (int round = 0; round < 300; ++round) {
        Saver a = startSaver(file, 1), b = startSaver(file, 2);
        ASSERT_GT(a.pid, 0);
        ASSERT_GT(b.pid, 0);
        ASSERT_TRUE(firstSaveDone(a)) << "round " << round;
        ASSERT_TRUE(firstSaveDone(b)) << "round " << round;
        // A third game starting up reads the file while both save.
        for (int i = 0; i < 20; ++i, ++reads) {
            std::string why;
            ASSERT_GE(wholeGeneration(file, why), 0) << why << " in read " << reads;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ASSERT_TRUE(killedBySignal(a)) << "round " << round;
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random) / 4));
        ASSERT_TRUE(killedBySignal(b)) << "round " << round;
        kills += 2;
        std::string why;
        ASSERT_GE(wholeGeneration(file, why), 0) << why << " after kill " << kills;
    }
    SettingsStore afterwards(file);
    EXPECT_EQ(temporaryFilesBeside(file), 0u);
    EXPECT_FALSE(fs::exists(dir / "settings.json.bad"));
    std::printf("%d kills of two games saving at once and %d reads, no torn file\n", kills, reads);
}

}  // namespace
}  // namespace orv
