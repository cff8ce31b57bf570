// The whole game, headless, as the runner plays it: "Scene" loaded with its
// navigation cache present (world made, scene loaded, first frame), and five
// minutes of 1/60 s frames with Orvella hunting (Orvella=1, Diff=2), as a
// multiple of real time; and the same with the extra traps, whose guard robot
// patrols from 22 s on ("MoreTraps"=1).
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace orv {
namespace {

constexpr float kFrame = 1.0f / 60;

struct UserData {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("orvella-bench-game-" + std::to_string(::getpid()));
    ~UserData() { std::filesystem::remove_all(dir); }
};

std::unique_ptr<World> huntingGame(const UserData& data, bool extraTraps = false, bool grandpa = false) {
    setLogQuiet(true);
    WorldConfig c;
    c.dataRoot = ORVELLA_DATA_ROOT;
    c.generatedRoot = ORVELLA_GENERATED_ROOT;
    c.userDataDir = data.dir;
    auto world = std::make_unique<World>(c);
    world->settings().writeInt("Orvella", 1);
    world->settings().writeInt("Diff", 2);
    world->settings().writeInt("CURVERSION", 2);  // the present house, as the menu leaves it
    if (extraTraps) world->settings().writeInt("MoreTraps", 1);
    if (grandpa) world->settings().writeInt("Grandpa", 2);
    return world;
}

void BM_LoadSceneWithNavCache(benchmark::State& state) {
    UserData data;
    if (!huntingGame(data)->loadSceneNow("Scene")) return state.SkipWithError("Scene did not load");  // writes the cache
    for (auto _ : state) {
        auto world = huntingGame(data);
        if (!world->loadSceneNow("Scene")) return state.SkipWithError("Scene did not load");
        world->step(kFrame);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadSceneWithNavCache)->Unit(benchmark::kMillisecond);

// This thread's processor time: on a shared machine the wall clock also
// counts the other processes' turns.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Timed are the frames only, in processor time; the load is the row above.
void headlessGame300s(benchmark::State& state, bool extraTraps) {
    UserData data;
    const int frames = int(300 / kFrame + 0.5f);
    for (auto _ : state) {
        auto world = huntingGame(data, extraTraps);
        if (!world->loadSceneNow("Scene")) return state.SkipWithError("Scene did not load");
        double start = threadSeconds();
        for (int i = 0; i < frames; ++i) {
            world->input.beginFrame();
            world->step(kFrame);
        }
        state.SetIterationTime(threadSeconds() - start);
    }
    // Real time is the baseline: 300 s of game against the seconds it took.
    state.counters["x_real_time"] =
        benchmark::Counter(300.0 * double(state.iterations()), benchmark::Counter::kIsRate);
    // Processor time of one frame, in milliseconds.
    state.counters["ms_per_frame"] = benchmark::Counter(double(frames) / 1000.0,
                                                        benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}
void BM_HeadlessGame300s(benchmark::State& state) { headlessGame300s(state, false); }
void BM_HeadlessGameWithRobot300s(benchmark::State& state) { headlessGame300s(state, true); }
BENCHMARK(BM_HeadlessGame300s)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessGameWithRobot300s)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// One frame of the game with the mom spider about: the player walks into her
// cave (she appears) and waits in a niche she cannot reach, while she hunts
// and patrols and Orvella patrols the house; with every danger, Grandpa with
// his shotgun walks his rounds too and the guard robot (on from 22 s) patrols
// the ground floor. Timed are a minute of frames, in processor time; the
// counter is the time of one frame (in seconds).
void frameWithMomSpider(benchmark::State& state, bool everyDanger) {
    UserData data;
    const int frames = int(60 / kFrame + 0.5f);
    for (auto _ : state) {
        state.PauseTiming();
        auto world = huntingGame(data, everyDanger, everyDanger);
        if (!world->loadSceneNow("Scene")) return state.SkipWithError("Scene did not load");
        SceneObject* player = world->scene()->findIncludingInactive("Player");
        for (int i = 0; i < 1200 && !player->activeInHierarchy(); ++i) world->step(kFrame);
        while (everyDanger && world->time.time < 23) world->step(kFrame);
        player->setPosition(vec3(4.0f, 8.15f, 20.4f));  // through the cave's arch: she appears
        for (int i = 0; i < 10; ++i) world->step(kFrame);
        player->setPosition(vec3(-4.7f, 8.15f, 21.6f));  // into a niche
        for (int i = 0; i < 60; ++i) world->step(kFrame);
        SceneObject* mom = world->scene()->findIncludingInactive("MomSpider");
        if (!mom || !mom->activeInHierarchy()) return state.SkipWithError("the mom spider did not appear");
        for (const char* other : {"GranpaParent", "RobotEnemy"}) {
            SceneObject* o = world->scene()->findIncludingInactive(other);
            if (everyDanger && (!o || !o->activeInHierarchy())) return state.SkipWithError(other);
        }
        state.ResumeTiming();
        double start = threadSeconds();
        for (int i = 0; i < frames; ++i) {
            world->input.beginFrame();
            world->step(kFrame);
        }
        state.SetIterationTime(threadSeconds() - start);
    }
    state.counters["frame_time"] = benchmark::Counter(
        double(frames) * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void BM_FrameWithMomSpider(benchmark::State& state) { frameWithMomSpider(state, false); }
void BM_FrameWithEveryDanger(benchmark::State& state) { frameWithMomSpider(state, true); }
BENCHMARK(BM_FrameWithMomSpider)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithEveryDanger)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv

BENCHMARK_MAIN();
