// The load of "Scene", from process start to the first frame, with its
// navigation cache present, beside the same process with an empty scene (the
// baseline: starting the process, its libraries, the world and its services).
// Each measured run is a process of its own: this executable started again,
// which does what the game does (headless: the world, the scene, one frame;
// windowed: also the window, and the frame drawn and shown) and exits. Timed
// is the wall clock from starting it to its end. The windowed rows need a
// display (run under Xvfb):
//   xvfb-run -a -s "-screen 0 1280x720x24" taskset -c N bench_load
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/GlUtil.h"

extern char** environ;

namespace orv {
namespace {

const std::filesystem::path kUserData = std::filesystem::temp_directory_path() / "orvella-bench-load";

// The measured process: 0 when the scene loaded and its frame was made.
int loadAndFirstFrame(bool windowed, bool scene) {
    setLogQuiet(true);
    Window window;
    std::string error;
    if (windowed && !window.open({"load bench", 1280, 720, false, false}, error)) return 1;
    WorldConfig c;
    c.headless = !windowed;
    c.dataRoot = ORVELLA_DATA_ROOT;
    c.generatedRoot = ORVELLA_GENERATED_ROOT;
    c.userDataDir = kUserData;
    c.cacheDir = kUserData / "cache";
    World world(c);
    world.settings().writeInt("CURVERSION", 2);  // the present house, as the menu leaves it
    if (windowed) world.input.setScreenSize(vec2(window.drawableSize()));
    if (scene) {
        if (!world.loadSceneNow("Scene")) return 1;
    } else {
        world.emptyScene("Empty");
    }
    world.step(1.0f / 60);
    if (windowed) {
        world.render();
        window.swap();
        glFinish();
    }
    return 0;
}

// Starts this executable again as the measured process; its exit code, or
// -1. `cpuSeconds` gets the processor time it used (on a shared machine the
// wall clock also counts other processes' turns).
int runChild(const char* mode, double& cpuSeconds) {
    char self[] = "/proc/self/exe";
    char flag[] = "--measure";
    char* argv[] = {self, flag, const_cast<char*>(mode), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, self, nullptr, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status)) return -1;
    auto seconds = [](timeval t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return WEXITSTATUS(status);
}

void processToFirstFrame(benchmark::State& state, const char* mode) {
    double cpu = 0, cpuTotal = 0;
    if (runChild(mode, cpu) != 0) return state.SkipWithError("the scene did not load (or no display)");  // writes the cache
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (runChild(mode, cpu) != 0) return state.SkipWithError("the measured process failed");
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        cpuTotal += cpu;
    }
    // Milliseconds of processor time a run, all the process's threads together.
    state.counters["cpu_ms"] = benchmark::Counter(cpuTotal * 1000, benchmark::Counter::kAvgIterations);
}

void BM_HeadlessEmptyScene(benchmark::State& state) { processToFirstFrame(state, "headless-empty"); }
void BM_HeadlessScene(benchmark::State& state) { processToFirstFrame(state, "headless-scene"); }
void BM_WindowedEmptyScene(benchmark::State& state) { processToFirstFrame(state, "windowed-empty"); }
void BM_WindowedScene(benchmark::State& state) { processToFirstFrame(state, "windowed-scene"); }
BENCHMARK(BM_HeadlessEmptyScene)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessScene)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowedEmptyScene)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowedScene)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--measure") == 0) {
        const std::string mode = argv[2];
        return orv::loadAndFirstFrame(mode.starts_with("windowed"), mode.ends_with("-scene"));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
