// The interface's work each frame, headless: laying out a canvas of 200
// graphics (20 panels of buttons with labels) and routing five fingers that
// move every frame and tap now and then.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIService.h"

namespace orv {
namespace {

SceneObject* element(Scene& s, const char* name, SceneObject* parent, vec2 position, vec2 size) {
    SceneObject* o = s.create(name, parent);
    auto* rt = o->add<RectTransform>();
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return o;
}

// 20 panels of one image, one badge and four buttons with a label each: 200 graphics.
int buildCanvas(Scene& s) {
    SceneObject* root = s.create("Canvas");
    root->add<Canvas>();
    int graphics = 0;
    for (int i = 0; i < 20; ++i) {
        vec2 at{-512 + (i % 5) * 256, -270 + (i / 5) * 180};
        SceneObject* panel = element(s, "Panel", root, at, {240, 170});
        panel->add<Image>();
        element(s, "Badge", panel, {100, 70}, {20, 20})->add<Image>();
        graphics += 2;
        for (int b = 0; b < 4; ++b) {
            SceneObject* button = element(s, "Button", panel, {-60 + (b % 2) * 120, -40 + (b / 2) * 80}, {110, 70});
            button->add<Image>();
            button->add<Button>();
            element(s, "Label", button, {0, 0}, {100, 30})->add<Text>()->text = "Option";
            graphics += 2;
        }
    }
    return graphics;
}

void BM_UiFrame(benchmark::State& state) {
    setLogQuiet(true);
    WorldConfig config;
    config.createServices = false;
    World world(config);
    world.addService(std::make_unique<UIService>(world));
    Scene& scene = world.emptyScene("Bench");
    const int graphics = buildCanvas(scene);
    const int fingers = 5;
    uint64_t frame = 0;
    for (auto _ : state) {
        world.input.beginFrame();
        for (int f = 0; f < fingers; ++f) {
            // Each finger sweeps its own band of the screen; every 30 frames it lifts and lands again.
            vec2 p{float((frame * 7 + f * 250) % 1280), float(60 + f * 140)};
            int phase = int(frame % 30);
            if (phase == 0) world.input.touchBegin(f, p);
            else if (phase == 29) world.input.touchEnd(f, p);
            else world.input.touchMove(f, p);
        }
        world.step(1.0f / 60);
        ++frame;
    }
    state.counters["graphics"] = graphics;
    state.counters["fingers"] = fingers;
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_UiFrame);

}  // namespace
}  // namespace orv

BENCHMARK_MAIN();
