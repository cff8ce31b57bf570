// The cost of navigation on a 40 x 40 m two-storey house: baking its mesh,
// loading it from the cache, and a physics step of 200 walking agents.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationWorld.h"

namespace orv {
namespace {

constexpr float kHalf = 20;          // the house spans -20 .. 20 on X and Z
constexpr float kStorey = 3;         // floor to floor
constexpr float kWall = 0.2f;        // wall thickness
constexpr float kDoor = 1.2f;        // door gap width
constexpr int kColumns = 4, kRows = 3;  // 12 rooms per floor

void box(Scene& s, const char* name, vec3 min, vec3 max) {
    SceneObject* o = s.create(name);
    o->isStatic = true;
    o->setPosition((min + max) * 0.5f);
    o->setLocalScale(max - min);
    o->add<MeshRenderer>()->mesh = Mesh::builtin("Cube");
}

// A wall from a to b (along X or Z) with a door gap in its middle.
void wallWithDoor(Scene& s, vec3 a, vec3 b, float height) {
    const vec3 mid = (a + b) * 0.5f;
    const vec3 along = glm::normalize(b - a);
    const vec3 across = vec3(along.z, 0, along.x) * (kWall * 0.5f);
    const vec3 gap = along * (kDoor * 0.5f);
    box(s, "Wall", glm::min(a - across, mid - gap + across), glm::max(a - across, mid - gap + across) + vec3(0, height, 0));
    box(s, "Wall", glm::min(mid + gap - across, b + across), glm::max(mid + gap - across, b + across) + vec3(0, height, 0));
}

// Outer walls, 12 rooms a floor joined by doors, and stairs in one corner room.
void buildHouse(Scene& s) {
    box(s, "GroundFloor", {-kHalf, -0.2f, -kHalf}, {kHalf, 0, kHalf});
    // The upper floor leaves an opening over the stairs, which climb along +Z
    // at x -19.6 .. -18 from z -19 to -14.5.
    box(s, "UpperFloor", {-kHalf, kStorey - 0.2f, -14.5f}, {kHalf, kStorey, kHalf});
    box(s, "UpperFloor", {-17.4f, kStorey - 0.2f, -kHalf}, {kHalf, kStorey, -14.5f});
    const int steps = 15;
    for (int i = 0; i < steps; ++i) {
        const float z = -19 + 0.3f * float(i);
        box(s, "Step", {-19.6f, 0, z}, {-18, kStorey / steps * float(i + 1), z + 0.3f});
    }
    const float outer = kHalf + kWall;
    box(s, "Outer", {-outer, 0, -outer}, {outer, 2 * kStorey, -kHalf});
    box(s, "Outer", {-outer, 0, kHalf}, {outer, 2 * kStorey, outer});
    box(s, "Outer", {-outer, 0, -kHalf}, {-kHalf, 2 * kStorey, kHalf});
    box(s, "Outer", {kHalf, 0, -kHalf}, {outer, 2 * kStorey, kHalf});

    const float roomX = 2 * kHalf / kColumns, roomZ = 2 * kHalf / kRows;
    for (int storey = 0; storey < 2; ++storey) {
        const float y = storey * kStorey, height = kStorey - 0.2f;
        for (int c = 1; c < kColumns; ++c)
            for (int r = 0; r < kRows; ++r) {
                const float x = -kHalf + roomX * c;
                wallWithDoor(s, {x, y, -kHalf + roomZ * r}, {x, y, -kHalf + roomZ * (r + 1)}, height);
            }
        for (int r = 1; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                const float z = -kHalf + roomZ * r;
                wallWithDoor(s, {-kHalf + roomX * c, y, z}, {-kHalf + roomX * (c + 1), y, z}, height);
            }
    }
}

// A room's middle on either floor, by index 0 .. 23.
vec3 roomCentre(int room) {
    const int storey = room / (kColumns * kRows), inFloor = room % (kColumns * kRows);
    const float roomX = 2 * kHalf / kColumns, roomZ = 2 * kHalf / kRows;
    return {-kHalf + roomX * (float(inFloor % kColumns) + 0.5f), float(storey) * kStorey,
            -kHalf + roomZ * (float(inFloor / kColumns) + 0.5f)};
}

struct House {
    std::filesystem::path cacheDir;
    std::unique_ptr<World> world;
    NavigationWorld* nav = nullptr;

    explicit House(bool cache) {
        setLogQuiet(true);
        WorldConfig c;
        c.dataRoot = ORVELLA_DATA_ROOT;
        c.createServices = false;
        if (cache) {
            cacheDir = std::filesystem::temp_directory_path() / ("orvella-bench-nav-" + std::to_string(::getpid()));
            c.cacheDir = cacheDir;
        }
        world = std::make_unique<World>(c);
        world->addService(std::make_unique<NavigationWorld>(*world));
        nav = world->service<NavigationWorld>();
        buildHouse(world->emptyScene("House"));
    }
    ~House() {
        world.reset();
        if (!cacheDir.empty()) std::filesystem::remove_all(cacheDir);
    }
};

void BM_BakeHouse(benchmark::State& state) {
    House house(false);
    for (auto _ : state) house.nav->build(*house.world->scene());
    if (!house.nav->hasNavMesh() || house.nav->lastLoadWasCached()) state.SkipWithError("the house did not bake");
    // The figure means something only if every room, upstairs too, can be walked to.
    for (int room = 1; room < 2 * kColumns * kRows; ++room)
        if (!house.nav->isReachable(roomCentre(0), roomCentre(room))) state.SkipWithError("a room is cut off");
}
BENCHMARK(BM_BakeHouse)->Unit(benchmark::kMillisecond);

void BM_CachedLoadHouse(benchmark::State& state) {
    House house(true);
    house.nav->build(*house.world->scene());  // writes the cache
    for (auto _ : state) house.nav->build(*house.world->scene());
    if (!house.nav->lastLoadWasCached()) state.SkipWithError("the cache was not used");
}
BENCHMARK(BM_CachedLoadHouse)->Unit(benchmark::kMillisecond);

// 200 agents criss-crossing the house; each picks another room on arrival.
void BM_Step200Agents(benchmark::State& state) {
    House house(false);
    Scene& s = *house.world->scene();
    house.nav->build(s);
    Random& random = house.world->random;
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 200; ++i) {
        SceneObject* o = s.create("Agent");
        o->setPosition(roomCentre(i % 24) + vec3(random.range(-3.0f, 3.0f), 0, random.range(-3.0f, 3.0f)));
        agents.push_back(o->add<NavMeshAgent>());
    }
    for (auto _ : state) {
        for (NavMeshAgent* a : agents)
            if (!a->pathPending() && a->remainingDistance() <= a->stoppingDistance)
                a->setDestination(roomCentre(random.range(0, 24)));
        house.nav->fixedStep(0.02f);
    }
    int onMesh = 0;
    for (NavMeshAgent* a : agents) onMesh += a->isOnNavMesh();
    state.counters["agentsOnMesh"] = onMesh;
}
BENCHMARK(BM_Step200Agents)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv

BENCHMARK_MAIN();
