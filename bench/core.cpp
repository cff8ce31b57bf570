// The cost of the engine core: a frame of the loop, finds, spawning, timed
// sequences and scene loading, on a scene of 5,000 objects.
#include <benchmark/benchmark.h>

#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"

namespace orv {

// Does next to nothing, so a frame measures the loop, not the components.
class Ticker : public Component {
public:
    int ticks = 0;
    void update() override { ++ticks; }
    static void reflect(Reflector<Ticker>& r) { r.field("ticks", &Ticker::ticks); }
};
// Registered by name because sceneText5000 asks for a "Ticker"; Idle and Waiter are only added
// from code.
ORV_COMPONENT(Ticker);

class Idle : public Component {};

class Waiter : public Component {
public:
    int resumed = 0;
    Sequence loop() {
        for (;;) {
            // Shorter than the 1/60 s tick of the benchmark, so each tick finds the wait over and
            // the loop starts a new one.
            co_await wait(0.001);
            ++resumed;
        }
    }
};

namespace {

std::unique_ptr<World> makeWorld() {
    WorldConfig c;
    c.dataRoot = ORVELLA_DATA_ROOT;
    c.generatedRoot = ORVELLA_GENERATED_ROOT;
    c.createServices = false;
    setLogQuiet(true);
    return std::make_unique<World>(c);
}

// 5,000 objects in rooms of 50, every fifth with a per-frame update.
void fillScene(Scene& s) {
    for (int room = 0; room < 100; ++room) {
        SceneObject* r = s.create("Room" + std::to_string(room));
        r->setTag("room");
        for (int i = 0; i < 49; ++i) {
            // Numbers run on across rooms, so names are unique: room 50 starts at Thing2450 and
            // the last is Thing4899.
            SceneObject* o = s.create("Thing" + std::to_string(room * 49 + i), r);
            o->setPosition(vec3(room, 0, i));
            // In a room i runs from 0 to 48, so 0, 5 and so on up to 45 get a Ticker: 10 a room,
            // 1,000 in all.
            if (i % 5 == 0) o->add<Ticker>();
            else o->add<Idle>();
        }
    }
}

void BM_Frame5000Objects1000Updating(benchmark::State& state) {
    auto world = makeWorld();
    fillScene(world->emptyScene());
    for (auto _ : state) {
        world->input.beginFrame();
        world->step(1.0f / 60);
    }
    state.counters["objects"] = double(world->scene()->objectCount());
}
BENCHMARK(BM_Frame5000Objects1000Updating);

void BM_FindByName(benchmark::State& state) {
    auto world = makeWorld();
    fillScene(world->emptyScene());
    Scene& s = *world->scene();
    int i = 0;
    std::vector<std::string> names;
    // Spread over the scene, and all present: the last is 63 * 71, Thing4473, below 4,900. Built
    // beforehand so that the loop times no string building.
    for (int k = 0; k < 64; ++k) names.push_back("Thing" + std::to_string(k * 71));
    // The mask wraps the index at 64, which works because that is a power of two.
    for (auto _ : state) benchmark::DoNotOptimize(s.find(names[i++ & 63]));
}
BENCHMARK(BM_FindByName);

void BM_FindByTag(benchmark::State& state) {
    auto world = makeWorld();
    fillScene(world->emptyScene());
    Scene& s = *world->scene();
    // Thing2451 is i = 1 in room 50 (50 * 49 + 1), about the middle of creation order; the path
    // must follow fillScene's numbering.
    s.findPath("Room50/Thing2451")->setTag("Player");
    for (auto _ : state) benchmark::DoNotOptimize(s.findWithTag("Player"));
}
BENCHMARK(BM_FindByTag);

void BM_SpawnAndDestroy20ObjectTemplate(benchmark::State& state) {
    auto world = makeWorld();
    Scene& s = world->emptyScene();
    fillScene(s);
    SceneObject* tpl = s.create("Effect");
    for (int i = 0; i < 19; ++i) s.create("Part" + std::to_string(i), tpl)->add<Ticker>();
    tpl->setActive(false);
    for (auto _ : state) {
        SceneObject* copy = s.instantiate(*tpl, vec3(1, 0, 1), quat(1, 0, 0, 0));
        copy->setActive(true);
        s.destroy(copy);
        // No world step runs in this loop, so the removal is flushed by hand and its cost falls in
        // the same iteration as the spawn.
        s.flushDestroyed();
    }
}
BENCHMARK(BM_SpawnAndDestroy20ObjectTemplate);

void BM_Resume1000WaitingSequences(benchmark::State& state) {
    auto world = makeWorld();
    Scene& s = world->emptyScene();
    for (int i = 0; i < 1000; ++i) {
        auto* w = s.create("W")->add<Waiter>();
        w->startSequence(w->loop());
    }
    double t = 0;
    for (auto _ : state) {
        t += 1.0 / 60;  // every sequence's wait is over each tick
        s.sequences().tick(t, t);
    }
}
BENCHMARK(BM_Resume1000WaitingSequences);

std::string sceneText5000() {
    std::ostringstream os;
    os << "{\"objects\": [\n";
    for (int room = 0; room < 100; ++room) {
        os << (room ? ",\n" : "") << "{\"name\": \"Room" << room << "\", \"tag\": \"room\", \"children\": [\n";
        for (int i = 0; i < 49; ++i) {
            // Unlike in fillScene, the numbers restart in each room, so Thing names repeat and
            // only the parent tells them apart.
            os << (i ? ",\n" : "") << "  {\"name\": \"Thing" << i << "\", \"position\": [" << room << ", 0, " << i
               << "], \"rotation\": [0, " << i * 7 << ", 0]";
            // The value goes in through the field that Ticker::reflect declares, so the load also
            // covers reading component fields.
            if (i % 5 == 0) os << ", \"components\": [{\"type\": \"Ticker\", \"ticks\": " << i << "}]";
            os << "}";
        }
        os << "]}";
    }
    os << "]}\n";
    return os.str();
}

void BM_Load5000ObjectSceneFile(benchmark::State& state) {
    auto world = makeWorld();
    std::string text = sceneText5000();
    for (auto _ : state) {
        std::vector<std::string> errors;
        // The text is made once outside the loop, so parsing and building are timed, along with
        // letting go of the scene at the end of each pass.
        auto scene = SceneLoader::loadText(*world, "Bench", text, errors);
        if (!scene || !errors.empty()) state.SkipWithError("the benchmark scene did not load");
        benchmark::DoNotOptimize(scene.get());
    }
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_Load5000ObjectSceneFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv

BENCHMARK_MAIN();
