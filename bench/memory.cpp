// The game's memory: the process's resident set with the window open and
// nothing loaded (the baseline: libraries, the GL driver, the window), then
// after a minute of "Scene" (the present house) played and drawn as the game
// does (60 frames of game time a second, each drawn), after a fixed number of
// frames drawn (memory grows as rooms and sounds come into use, so a minute
// on a slow machine sees less of the house), and the headless game after the
// same minute, beside it in the same run. The windowed cases run both
// without a sound device and with one (OpenAL Soft's "null" driver, which
// mixes every sound as a real device would and plays nothing out loud): the
// game ships with sound, so the minute with a device is the figure that
// counts. Figures in MB; "anon" is the
// process's own memory (heap and the driver's buffers), "heap" what is
// allocated from the heap at that moment (the rest of "anon" is the driver's
// own mappings and the heap's free space), "file" the mapped libraries.
// Each is measured in a process of its own. Run under Xvfb:
//   xvfb-run -a -s "-screen 0 1280x720x24" bench_memory
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/audio/AudioService.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"

namespace orv {
namespace {

struct Resident {
    double rss = 0, anon = 0, file = 0, peak = 0, heap = 0;  // MB
};

Resident resident() {
    Resident r;
    std::ifstream status("/proc/self/status");
    std::string key;
    double kb = 0;
    while (status >> key) {
        if (key == "VmRSS:" && status >> kb) r.rss = kb / 1024;
        else if (key == "RssAnon:" && status >> kb) r.anon = kb / 1024;
        else if (key == "RssFile:" && status >> kb) r.file = kb / 1024;
        else if (key == "VmHWM:" && status >> kb) r.peak = kb / 1024;
    }
    const struct mallinfo2 heap = mallinfo2();
    r.heap = double(heap.uordblks + heap.hblkhd) / (1024 * 1024);
    return r;
}

WorldConfig config(bool headless) {
    WorldConfig c;
    c.headless = headless;
    c.dataRoot = ORVELLA_DATA_ROOT;
    c.generatedRoot = ORVELLA_GENERATED_ROOT;
    c.userDataDir = std::filesystem::temp_directory_path() / "orvella-bench-memory";
    c.cacheDir = c.userDataDir / "cache";
    return c;
}

constexpr auto kMinute = std::chrono::seconds(60);
constexpr int kMinuteOfFrames = 3600;
constexpr int kFixedFrames = 600;

std::unique_ptr<World> presentHouse(bool headless) {
    auto world = std::make_unique<World>(config(headless));
    world->settings().writeInt("CURVERSION", 2);  // as the menu leaves it
    return world;
}

// What one measurement found: the process before the scene and after its
// minute, and the frames drawn; `ok` false with the reason in `error`.
struct Found {
    Resident start, scene;
    int frames = 0;
    bool ok = false;
    char error[128] = {};
};

enum class Sound { None, NullDevice };

// `frames` drawn, or fewer if `limit` of wall clock comes first.
Found windowed(int frames, std::chrono::seconds limit, Sound sound) {
    Found f;
    setLogQuiet(true);
    // OpenAL Soft reads its drivers once, at the first device: this process's.
    setenv("ALSOFT_DRIVERS", sound == Sound::NullDevice ? "null" : "no-such-driver", 1);
    Window window;
    std::string error;
    if (!window.open({"memory bench", 1280, 720, false, false}, error)) {
        std::snprintf(f.error, sizeof f.error, "%s", error.c_str());
        return f;
    }
    f.start = resident();
    auto world = presentHouse(false);
    world->input.setScreenSize(vec2(window.drawableSize()));
    const AudioService* audio = world->service<AudioService>();
    if ((audio && audio->device()) != (sound == Sound::NullDevice))
        return std::snprintf(f.error, sizeof f.error, "the sound device is not as asked"), f;
    if (!world->loadSceneNow("Scene")) return std::snprintf(f.error, sizeof f.error, "Scene did not load"), f;
    const auto start = std::chrono::steady_clock::now();
    while (f.frames < frames && std::chrono::steady_clock::now() - start < limit) {
        world->step(1.0f / 60);
        world->render();
        window.swap();
        ++f.frames;
    }
    f.scene = resident();
    f.ok = true;
    return f;
}

// A minute of wall clock, or of game time if the machine draws faster.
Found windowedMinute() { return windowed(kMinuteOfFrames, kMinute, Sound::None); }
Found windowedMinuteWithSound() { return windowed(kMinuteOfFrames, kMinute, Sound::NullDevice); }
Found windowedFixedFrames() { return windowed(kFixedFrames, std::chrono::hours(1), Sound::None); }
Found windowedFixedFramesWithSound() { return windowed(kFixedFrames, std::chrono::hours(1), Sound::NullDevice); }

Found headlessMinute() {
    Found f;
    setLogQuiet(true);
    f.start = resident();
    auto world = presentHouse(true);
    if (!world->loadSceneNow("Scene")) return std::snprintf(f.error, sizeof f.error, "Scene did not load"), f;
    for (; f.frames < kMinuteOfFrames; ++f.frames) world->step(1.0f / 60);
    f.scene = resident();
    f.ok = true;
    return f;
}

// Memory is not given back to the system, so each measurement runs in a
// process of its own, forked from the benchmark, which reads what it found.
Found inChildProcess(Found (*measure)()) {
    Found f;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return std::snprintf(f.error, sizeof f.error, "no pipe"), f;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const Found found = measure();
        const ssize_t written = write(pipeEnds[1], &found, sizeof found);
        _exit(written == ssize_t(sizeof found) ? 0 : 1);
    }
    close(pipeEnds[1]);
    if (child < 0 || read(pipeEnds[0], &f, sizeof f) != ssize_t(sizeof f)) {
        f = Found{};
        std::snprintf(f.error, sizeof f.error, "the measuring process failed");
    }
    close(pipeEnds[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    return f;
}

void report(benchmark::State& state, const char* prefix, const Resident& r) {
    const std::string p = prefix;
    state.counters[p + "MB"] = r.rss;
    state.counters[p + "AnonMB"] = r.anon;
    state.counters[p + "FileMB"] = r.file;
    state.counters[p + "PeakMB"] = r.peak;
    state.counters[p + "HeapMB"] = r.heap;
}

void measured(benchmark::State& state, Found (*measure)()) {
    for (auto _ : state) {
        const Found f = inChildProcess(measure);
        if (!f.ok) return state.SkipWithError(f.error);
        report(state, "start", f.start);
        report(state, "scene", f.scene);
        state.counters["frames"] = f.frames;
    }
}

void BM_WindowedSceneWithSoundAfterAMinute(benchmark::State& state) { measured(state, windowedMinuteWithSound); }
void BM_WindowedSceneAfterAMinute(benchmark::State& state) { measured(state, windowedMinute); }
void BM_WindowedSceneWithSoundAfter600Frames(benchmark::State& state) {
    measured(state, windowedFixedFramesWithSound);
}
void BM_WindowedSceneAfter600Frames(benchmark::State& state) { measured(state, windowedFixedFrames); }
void BM_HeadlessSceneAfterAMinute(benchmark::State& state) { measured(state, headlessMinute); }
BENCHMARK(BM_WindowedSceneWithSoundAfterAMinute)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_WindowedSceneAfterAMinute)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_WindowedSceneWithSoundAfter600Frames)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_WindowedSceneAfter600Frames)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_HeadlessSceneAfterAMinute)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace orv

BENCHMARK_MAIN();
