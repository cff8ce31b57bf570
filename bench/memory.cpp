// The game's memory: the process's resident set with the window open and
// nothing loaded (the baseline: libraries, the GL driver, the window), then
// after a minute of "Scene" played and drawn as the game does (60 frames of
// game time a second, each drawn), and the headless game after the same
// minute, beside it in the same run. Figures in MB; "anon" is the process's
// own memory (heap and the driver's buffers), "file" the mapped libraries.
// Run under Xvfb, each benchmark on its own (memory is not given back):
//   xvfb-run -a -s "-screen 0 1280x720x24" bench_memory --benchmark_filter=Windowed
//   bench_memory --benchmark_filter=Headless
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"

namespace orv {
namespace {

struct Resident {
    double rss = 0, anon = 0, file = 0, peak = 0;  // MB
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
    return r;
}

void report(benchmark::State& state, const char* prefix, const Resident& r) {
    const std::string p = prefix;
    state.counters[p + "MB"] = r.rss;
    state.counters[p + "AnonMB"] = r.anon;
    state.counters[p + "FileMB"] = r.file;
    state.counters[p + "PeakMB"] = r.peak;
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

// A minute of wall clock, or of game time if the machine draws faster.
void BM_WindowedSceneAfterAMinute(benchmark::State& state) {
    setLogQuiet(true);
    Window window;
    std::string error;
    if (!window.open({"memory bench", 1280, 720, false, false}, error)) return state.SkipWithError(error.c_str());
    for (auto _ : state) {
        report(state, "start", resident());
        auto world = std::make_unique<World>(config(false));
        world->input.setScreenSize(vec2(window.drawableSize()));
        if (!world->loadSceneNow("Scene")) return state.SkipWithError("Scene did not load");
        const auto start = std::chrono::steady_clock::now();
        int frames = 0;
        while (frames < kMinuteOfFrames && std::chrono::steady_clock::now() - start < kMinute) {
            world->step(1.0f / 60);
            world->render();
            window.swap();
            ++frames;
        }
        state.counters["frames"] = frames;
        report(state, "scene", resident());
    }
}
BENCHMARK(BM_WindowedSceneAfterAMinute)->Iterations(1)->Unit(benchmark::kSecond);

void BM_HeadlessSceneAfterAMinute(benchmark::State& state) {
    setLogQuiet(true);
    for (auto _ : state) {
        report(state, "start", resident());
        auto world = std::make_unique<World>(config(true));
        if (!world->loadSceneNow("Scene")) return state.SkipWithError("Scene did not load");
        for (int i = 0; i < kMinuteOfFrames; ++i) world->step(1.0f / 60);
        report(state, "scene", resident());
    }
}
BENCHMARK(BM_HeadlessSceneAfterAMinute)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace orv

BENCHMARK_MAIN();
