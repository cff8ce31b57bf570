// The game may be killed at any moment, also in the middle of a save: the file
// must then hold either the old or the new values, whole.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "engine/settings/SettingsStore.h"
#include "tests/settings/SettingsTestSupport.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::SettingsTest;

// Saves A, B and C, always equal, with the generation going up by one each time.
// Writes a byte to `ready` after its first save, so that the parent's kill
// lands among the saves however busy the machine is.
[[noreturn]] void saveGenerationsUntilKilled(const fs::path& file, int ready) {
    SettingsStore store(file);
    int32_t generation = store.readInt("A");
    // In case the parent dies first.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool told = false;
    while (std::chrono::steady_clock::now() < giveUp) {
        ++generation;
        for (const char* key : {"A", "B", "C"}) store.writeInt(key, generation);
        store.writeFloat("F", static_cast<float>(generation) + 0.5f);
        store.save();
        if (!told) told = ::write(ready, "x", 1) == 1;
    }
    ::_exit(0);
}

// How long one save usually takes on this disk, fsync included.
std::chrono::microseconds timeOfOneSave(const fs::path& file) {
    SettingsStore store(file);
    auto fastest = std::chrono::steady_clock::duration::max();
    for (int32_t i = 1; i <= 3; ++i) {
        store.writeInt("A", i);
        const auto start = std::chrono::steady_clock::now();
        store.save();
        fastest = std::min(fastest, std::chrono::steady_clock::now() - start);
    }
    fs::remove(file);
    return std::chrono::duration_cast<std::chrono::microseconds>(fastest);
}

TEST_F(SettingsTest, KilledInTheMiddleOfSavingLeavesAWholeFile) {
    const fs::path file = dir / "settings.json";
    // Kill within the first few saves of each child, however fast the disk is.
    const auto saveTime = timeOfOneSave(dir / "probe.json");
    std::mt19937 random(12345);
    std::uniform_int_distribution<long> delayMicros(0, 4 * saveTime.count() + 500);
    int32_t lastGeneration = 0;
    for (int round = 0; round < 200; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveGenerationsUntilKilled(file, ready[1]);
        char byte;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the child never saved in round " << round;
        ::close(ready[0]);
        ::close(ready[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself in round " << round;

        SettingsStore loaded(file);
        ASSERT_FALSE(fs::exists(dir / "settings.json.bad")) << "torn file in round " << round;
        const int32_t a = loaded.readInt("A");
        ASSERT_EQ(loaded.readInt("B"), a) << "round " << round;
        ASSERT_EQ(loaded.readInt("C"), a) << "round " << round;
        if (a > 0) {
            ASSERT_EQ(loaded.readFloat("F"), static_cast<float>(a) + 0.5f) << "round " << round;
        }
        ASSERT_GT(a, lastGeneration) << "lost a finished save or went back in round " << round;
        lastGeneration = a;
    }
    EXPECT_EQ(logLines(), 0);
}

}  // namespace
}  // namespace orv
