// The renderer at 1280x720 on a house of 3,000 objects (2,900 static walls,
// floors and furniture, 100 moving items), with fog, eight lights (six lamps,
// the flashlight, the moon) and bloom, chromatic aberration and a vignette;
// on the game's own scene ("Scene", the generated house) as the game shows it
// after the wake-up, and in flashlight mode; beside an empty frame (clear and swap) measured in the
// same run. Run under Xvfb, e.g.
//   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x720x24" bench_render
// A picture of each measured view at each quality level N is left in
// <temp>/orvella-bench-house-qN.png and orvella-bench-scene-qN.png.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>
#include <initializer_list>
#include <sstream>

#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"

namespace orv {
namespace {

constexpr int staticObjects = 2900, dynamicObjects = 100;

// One window for every benchmark: the worlds draw in its context in turn.
Window* window() {
    static Window* w = [] {
        setLogQuiet(true);
        auto* made = new Window;
        std::string error;
        if (made->open({"render bench", 1280, 720, false, false}, error)) return made;
        std::fprintf(stderr, "render bench: %s\n", error.c_str());
        delete made;
        return static_cast<Window*>(nullptr);
    }();
    return w;
}

std::unique_ptr<World> windowedWorld(Window& window) {
    WorldConfig c;
    c.headless = false;
    c.dataRoot = ORVELLA_DATA_ROOT;
    c.generatedRoot = ORVELLA_GENERATED_ROOT;
    c.userDataDir = std::filesystem::temp_directory_path() / "orvella-bench";
    c.cacheDir = c.userDataDir / "cache";
    auto world = std::make_unique<World>(c);
    world->input.setScreenSize(vec2(window.drawableSize()));
    return world;
}

void settle(World& world, Window& window) {
    for (int i = 0; i < 3; ++i) {  // until the hidden rooms are known and skipped
        world.render();
        window.swap();
    }
}

class House {
public:
    explicit House(Window& window) : window_(window), world_(windowedWorld(window)) {
        build();
        settle(*world_, window_);
    }
    World& world() { return *world_; }
    const std::vector<SceneObject*>& moving() const { return moving_; }

private:
    std::shared_ptr<Material> material(const char* texture, vec4 color, vec2 scale, float gloss = 0.1f) {
        auto m = std::make_shared<Material>();
        m->color = color;
        m->mainTexture = world_->assets().load<Texture>(texture);  // absent before the assets are made: plain colour
        m->textureScale = scale;
        m->setFloat("_Glossiness", gloss);
        return m;
    }
    SceneObject* add(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& m, vec3 at, vec3 size,
                     bool isStatic = true) {
        SceneObject* o = scene_->create(isStatic ? "Part" : "Item");
        o->isStatic = isStatic;
        o->setPosition(at);
        o->setLocalScale(size);
        auto* r = o->add<MeshRenderer>();
        r->mesh = mesh;
        r->material = m;
        ++(isStatic ? static_ : dynamic_);
        return o;
    }
    Light* light(LightType type, vec3 at, vec3 euler, vec3 color, float intensity, float range) {
        SceneObject* o = scene_->create("Light");
        o->setPosition(at);
        o->setEulerAngles(euler);
        auto* l = o->add<Light>();
        l->lightType = type, l->color = vec4(color, 1), l->intensity = intensity, l->range = range, l->spotAngle = 50;
        return l;
    }

    // Three storeys (cellar, ground, first floor) of 4 x 3 rooms of 6 x 5 metres,
    // each with walls cut by doorways and furnished; clutter fills up the count.
    void build() {
        scene_ = &world_->emptyScene("House");
        RenderSettings& s = RenderSettings::of(*scene_);
        s.fog = true;
        s.fogColor = vec4(0.03f, 0.03f, 0.035f, 1);
        s.fogStartDistance = 1;
        s.fogEndDistance = 22;
        s.ambientLight = vec4(0.05f, 0.05f, 0.06f, 1);
        s.lightmapIntensity = 0.3f;

        auto cube = world_->assets().load<Mesh>("Cube");
        auto sphere = world_->assets().load<Mesh>("Sphere");
        auto floorWood = material("wood_planks", vec4(0.8f, 0.7f, 0.6f, 1), {4, 4}, 0.3f);
        auto stone = material("cellar_floor", vec4(0.6f, 0.6f, 0.6f, 1), {4, 4});
        std::shared_ptr<Material> papers[] = {material("wallpaper_old", vec4(0.9f, 0.85f, 0.75f, 1), {3, 1}),
                                              material("wallpaper_green", vec4(0.8f, 0.9f, 0.8f, 1), {3, 1}),
                                              material("stone_wall", vec4(0.7f, 0.7f, 0.7f, 1), {3, 1})};
        auto ceiling = material("concrete", vec4(0.7f, 0.7f, 0.68f, 1), {3, 3});
        auto furniture = material("wood_dark", vec4(0.6f, 0.45f, 0.35f, 1), {1, 1}, 0.4f);
        auto fabric = material("fabric_bed", vec4(0.7f, 0.6f, 0.6f, 1), {1, 1});
        auto metal = material("metal_rust", vec4(0.7f, 0.7f, 0.7f, 1), {1, 1}, 0.6f);
        auto items = material("wood_planks", vec4(0.9f, 0.8f, 0.4f, 1), {1, 1}, 0.5f);

        const vec2 room(6, 5);
        for (int level = -1; level <= 1 && static_ < staticObjects; ++level)
            for (int rz = 0; rz < 3; ++rz)
                for (int rx = 0; rx < 4; ++rx) {
                    const vec3 o(rx * room.x, level * 3.0f, rz * room.y);
                    auto wall = level < 0 ? papers[2] : papers[(rx + rz) % 2];
                    add(cube, level < 0 ? stone : floorWood, o + vec3(3, -0.1f, 2.5f), {6, 0.2f, 5});
                    add(cube, ceiling, o + vec3(3, 2.85f, 2.5f), {6, 0.1f, 5});
                    // Two walls per room (the neighbours close the others), each with a doorway.
                    for (float x : {0.0f, 4.0f}) add(cube, wall, o + vec3(x + 1, 1.4f, 0), {2, 2.8f, 0.12f});
                    add(cube, wall, o + vec3(3, 2.4f, 0), {2, 0.8f, 0.12f});
                    for (float z : {0.0f, 3.5f}) add(cube, wall, o + vec3(0, 1.4f, z + 0.75f), {0.12f, 2.8f, 1.5f});
                    add(cube, wall, o + vec3(0, 2.4f, 2.5f), {0.12f, 0.8f, 2});
                    add(cube, furniture, o + vec3(3, 0.05f, 0.08f), {6, 0.1f, 0.04f});  // skirting
                    add(cube, furniture, o + vec3(0.08f, 0.05f, 2.5f), {0.04f, 0.1f, 5});
                    // A table with four chairs.
                    const vec3 t = o + vec3(2, 0, 2.5f);
                    add(cube, furniture, t + vec3(0, 0.75f, 0), {1.4f, 0.06f, 0.9f});
                    for (vec2 leg : {vec2(-0.6f, -0.38f), vec2(0.6f, -0.38f), vec2(-0.6f, 0.38f), vec2(0.6f, 0.38f)})
                        add(cube, furniture, t + vec3(leg.x, 0.37f, leg.y), {0.06f, 0.74f, 0.06f});
                    for (vec2 c : {vec2(-0.4f, -0.7f), vec2(0.4f, -0.7f), vec2(-0.4f, 0.7f), vec2(0.4f, 0.7f)}) {
                        const vec3 at = t + vec3(c.x, 0, c.y);
                        add(cube, fabric, at + vec3(0, 0.45f, 0), {0.42f, 0.05f, 0.42f});
                        add(cube, furniture, at + vec3(0, 0.75f, c.y > 0 ? 0.19f : -0.19f), {0.42f, 0.6f, 0.04f});
                        for (vec2 leg : {vec2(-0.18f), vec2(0.18f, -0.18f), vec2(-0.18f, 0.18f), vec2(0.18f)})
                            add(cube, furniture, at + vec3(leg.x, 0.22f, leg.y), {0.04f, 0.44f, 0.04f});
                    }
                    // A shelf of jars and books along the far wall.
                    const vec3 sh = o + vec3(4.8f, 0, 4.7f);
                    for (float side : {-0.6f, 0.6f}) add(cube, furniture, sh + vec3(side, 1, 0), {0.04f, 2, 0.35f});
                    for (int k = 0; k < 4; ++k) {
                        add(cube, furniture, sh + vec3(0, 0.3f + k * 0.5f, 0), {1.2f, 0.03f, 0.35f});
                        for (int j = 0; j < 4; ++j)
                            add(cube, j % 2 ? metal : items,
                                sh + vec3(-0.45f + j * 0.3f, 0.42f + k * 0.5f, 0), {0.18f, 0.22f, 0.18f});
                    }
                    add(cube, fabric, o + vec3(5, 0.3f, 1.2f), {1.6f, 0.5f, 2});  // a bed or a sofa
                    add(cube, furniture, o + vec3(0.1f, 1.6f, 1.6f), {0.03f, 0.5f, 0.7f});  // a picture
                }
        // Clutter on the floors up to the count: boxes and crates.
        for (int i = 0; static_ < staticObjects; ++i) {
            const int level = i % 3 - 1;
            vec3 at(0.5f + float((i * 37) % 230) / 10, level * 3.0f + 0.1f, 0.5f + float((i * 53) % 140) / 10);
            add(cube, i % 2 ? furniture : metal, at, vec3(0.2f + (i % 5) * 0.05f));
        }
        // The things that move: items to pick up, balls, bottles.
        for (int i = 0; dynamic_ < dynamicObjects; ++i) {
            vec3 at(1 + float((i * 29) % 220) / 10, float(i % 3 - 1) * 3 + 0.9f, 1 + float((i * 41) % 130) / 10);
            moving_.push_back(add(i % 2 ? sphere : cube, items, at, vec3(0.25f), false));
        }

        light(LightType::Directional, {}, {50, 30, 0}, {0.5f, 0.55f, 0.8f}, 0.15f, 1);
        for (int i = 0; i < 6; ++i)
            light(LightType::Point, {2 + (i % 3) * 7.5f, 2.3f, 1.5f + (i / 3) * 8.5f}, {}, {1, 0.8f, 0.55f}, 1.3f, 7);
        SceneObject* eye = scene_->create("Camera");
        eye->setPosition({1.2f, 1.6f, 1.0f});
        eye->setEulerAngles({8, 50, 0});
        eye->add<Camera>()->clearColor = vec4(0.03f, 0.03f, 0.035f, 1);
        Light* flashlight = light(LightType::Spot, eye->position(), eye->eulerAngles(), {1, 0.97f, 0.9f}, 1.6f, 14);
        flashlight->object().setParent(eye);
    }

    Window& window_;
    std::unique_ptr<World> world_;
    Scene* scene_ = nullptr;
    int static_ = 0, dynamic_ = 0;
    std::vector<SceneObject*> moving_;
};

House* house() {
    static House* h = window() ? new House(*window()) : nullptr;
    return h;
}

// The game's own scene, played for 15 seconds (to the end of the wake-up in
// bed), then held still: the bedroom and the hall past its door.
// The game's scene after `frames` frames, with settings keys written first.
World* loadShipped(std::initializer_list<std::pair<const char*, int>> keys, int frames) {
    if (!window()) return nullptr;
    World* world = windowedWorld(*window()).release();
    for (auto [key, value] : keys) world->settings().writeInt(key, value);
    if (!world->loadSceneNow("Scene")) {
        std::fprintf(stderr, "render bench: the scene 'Scene' did not load\n");
        return nullptr;
    }
    for (int i = 0; i < frames; ++i) world->step(1.0f / 60);
    settle(*world, *window());
    return world;
}

World* shippedScene() {
    static World* w = loadShipped({}, 900);
    return w;
}

// Flashlight mode once the player is free: the house's lamps out, the torch's
// spot light and the candles of the mode lit; Orvella away.
World* flashlightScene() {
    static World* w = loadShipped({{"FlashL", 1}, {"Orvella", 0}}, 1200);
    return w;
}

// The CPU time of software GL's drawing threads (llvmpipe's), in seconds: on a
// busy machine a steadier measure of the pixel work than the frame time.
double drawThreadSeconds() {
    double ticks = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (!std::getline(comm, name) || name.rfind("llvmpipe", 0) != 0) continue;
        std::ifstream stat(task.path() / "stat");
        std::string line;
        std::getline(stat, line);
        std::istringstream fields(line.substr(line.rfind(')') + 2));  // after the name, from field 3 on
        std::string skip;
        for (int i = 3; i < 14; ++i) fields >> skip;
        double user = 0, system = 0;
        fields >> user >> system;
        ticks += user + system;
    }
    return ticks / double(sysconf(_SC_CLK_TCK));
}

void report(benchmark::State& state, double drawThreadsBefore) {
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    const double frames = double(std::max<int64_t>(state.iterations(), 1));
    state.counters["drawThreadsMs"] = (drawThreadSeconds() - drawThreadsBefore) / frames * 1000;
}

void EmptyFrame(benchmark::State& state) {
    if (!window()) return state.SkipWithError("no display");
    const double drawThreads = drawThreadSeconds();
    for (auto _ : state) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window()->swap();
    }
    report(state, drawThreads);
}
BENCHMARK(EmptyFrame)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2);

// Draws the world's frames at the quality level of the argument, calling
// `move` before each; then leaves a picture <temp>/orvella-bench-NAME-qN.png.
template <class Move>
void drawFrames(benchmark::State& state, World& world, const char* name, Move move) {
    const int quality = int(state.range(0));
    world.app.qualityLevel = quality;
    auto* renderer = world.service<Renderer>();
    const double drawThreads = drawThreadSeconds();
    for (auto _ : state) {
        move();
        world.render();
        window()->swap();
    }
    report(state, drawThreads);
    world.render();
    saveScreenshot(std::filesystem::temp_directory_path() /
                   ("orvella-bench-" + std::string(name) + "-q" + std::to_string(quality) + ".png"));
    window()->swap();
    state.counters["drawCalls"] = renderer->stats().drawCalls;
    state.counters["triangles"] = renderer->stats().triangles;
    state.counters["batches"] = renderer->stats().staticBatches;
    state.counters["hidden"] = renderer->stats().occluded;
    state.counters["queries"] = renderer->stats().occlusionQueries;
}

// The top, a middle and the lowest quality level, each over a few seconds of frames.
void atEachQuality(benchmark::internal::Benchmark* b) {
    b->ArgName("quality")->Arg(3)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3);
}

// The argument is the quality level (0..3: the scene drawn at 35 to 100 % of the screen, the
// low levels lit more cheaply; see Renderer.h).
void HouseFrame(benchmark::State& state) {
    House* h = house();
    if (!h) return state.SkipWithError("no display");
    float t = 0;
    drawFrames(state, h->world(), "house", [&] {
        t += 1.0f / 60;
        for (size_t i = 0; i < h->moving().size(); ++i) h->moving()[i]->setEulerAngles({0, t * 90 + float(i), 0});
    });
}
BENCHMARK(HouseFrame)->Apply(atEachQuality);

void SceneFrame(benchmark::State& state) {
    World* world = shippedScene();
    if (!world) return state.SkipWithError("no display, or the scene did not load");
    drawFrames(state, *world, "scene", [] {});
}
BENCHMARK(SceneFrame)->Apply(atEachQuality);

void SceneFrameInFlashlightMode(benchmark::State& state) {
    World* world = flashlightScene();
    if (!world) return state.SkipWithError("no display, or the scene did not load");
    drawFrames(state, *world, "flashlight", [] {});
}
BENCHMARK(SceneFrameInFlashlightMode)->Apply(atEachQuality);

}  // namespace
}  // namespace orv

BENCHMARK_MAIN();
