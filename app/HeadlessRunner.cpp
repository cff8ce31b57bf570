/*
 * Checks the trace selectors and the input script, builds a World from the options, then steps it
 * with a fixed frame time. Within a frame the script's due events go in first, then the bot acts,
 * then the world steps and a trace line may be printed. JSON goes to stdout and error messages to
 * stderr, so the output can be piped.
 */
#include "app/HeadlessRunner.h"

#include <charconv>
#include <cmath>
#include <iostream>

#include "app/InputScript.h"
#include "app/bot/Bot.h"
#include "app/bot/BotRoutes.h"
#include "app/Paths.h"
#include "engine/core/TextFile.h"

namespace orv {

bool applySetting(SettingsStore& store, const std::string& key, const std::string& value) {
    const char* b = value.data();
    const char* e = b + value.size();
    // The spelling picks the type: "2" is stored as an integer, "2.0" and "2e0" as floats. Both
    // branches need the whole text consumed, so "2x" and an empty value are refused.
    if (value.find_first_of(".eE") != std::string::npos) {
        float f;
        auto r = std::from_chars(b, e, f);
        if (r.ec != std::errc() || r.ptr != e || !std::isfinite(f)) return false;
        store.writeFloat(key, f);
    } else {
        int32_t i;
        auto r = std::from_chars(b, e, i);
        if (r.ec != std::errc() || r.ptr != e) return false;
        store.writeInt(key, i);
    }
    return true;
}

namespace {

constexpr size_t maxScriptSize = size_t(64) << 20;

using OrderedJson = nlohmann::ordered_json;

// Splits at the last dot, so "Door/Lock.Open" reads field Open of the component "Door/Lock". A
// component wins over an object; a name that is no registered type is looked up as an object. What
// cannot be found gives null, and the run goes on.
OrderedJson sample(World& world, const std::string& selector) {
    Scene* scene = world.scene();
    size_t dot = selector.rfind('.');
    if (!scene || dot == std::string::npos) return nullptr;
    std::string path = selector.substr(0, dot), member = selector.substr(dot + 1);
    bool typeKnown = false;
    if (Component* c = resolveComponent(*scene, path, &typeKnown)) {
        if (const FieldInfo* f = c->type().field(member)) return OrderedJson::parse(jsonText(f->write(*c)));
        return nullptr;
    }
    if (typeKnown) return nullptr;
    SceneObject* o = scene->findIncludingInactive(path);
    if (!o) return nullptr;
    if (member == "active") return o->activeInHierarchy();
    if (member == "position") {
        vec3 p = o->position();
        return OrderedJson::array({p.x, p.y, p.z});
    }
    return nullptr;
}

bool validSelector(const std::string& s) {
    size_t dot = s.rfind('.');
    return dot != std::string::npos && dot > 0 && dot + 1 < s.size();
}

}  // namespace

int runHeadless(const Options& o, WorldConfig config) {
    for (auto& sel : o.trace)
        if (!validSelector(sel)) {
            std::cerr << "--trace: '" << sel << "' is not NAME.active, NAME.position or PATH.Field\n";
            return 2;
        }
    InputScript script;
    if (!o.input.empty()) {
        // A pipe is fine (a script made on the fly); a folder is not a script.
        std::string text, error;
        if (!readTextFile(o.input, maxScriptSize, false, text, error)) {
            std::cerr << o.input.string() << ": " << error << '\n';
            return 2;
        }
        if (!script.parse(text, error)) {
            std::cerr << o.input.string() << ": " << error << '\n';
            return 2;
        }
    }

    // The settings path is replaced even when the option is empty, while the seed in config stays
    // unless --seed was given.
    config.headless = true;
    if (o.seed) config.seed = *o.seed;
    config.settingsPath = o.settings;
    World world(config);
    // Before the scene loads, so that its start sees these values, and before chooseRoute, which
    // reads the store.
    for (auto& [k, v] : o.set)
        if (!applySetting(world.settings(), k, v)) {
            std::cerr << "--set " << k << "=" << v << ": the value is neither an integer nor a float\n";
            return 2;
        }
    if (!world.loadSceneNow(o.scene)) return 1;
    // Declared after world, so it is destroyed first: the bot keeps a reference to it.
    std::unique_ptr<bot::Bot> player;
    if (!o.bot.empty()) {
        const std::string route = bot::chooseRoute(o.bot, world.settings());
        if (route.empty()) {
            std::cerr << "--bot " << o.bot << ": the bot does not play that route yet\n";
            return 2;
        }
        player = std::make_unique<bot::Bot>(world, route, float(o.dt), config.seed);
    }

    // Rounded, since the quotient can land just under a whole number: 10 s at 1/60 must give 600
    // frames, not 599.
    const auto frames = uint64_t(std::llround(o.seconds / o.dt));
    double nextTrace = 0;
    int exitCode = 0;
    for (uint64_t frame = 0; frame < frames && !world.quitRequested(); ++frame) {
        // Multiplied afresh rather than summed, so rounding errors do not pile up over a long run.
        double clock = double(frame) * o.dt;
        world.input.beginFrame();
        std::string error;
        if (!script.applyDue(world, clock, error)) {
            std::cerr << o.input.string() << ": " << error << '\n';
            exitCode = 2;
            break;
        }
        if (player && !player->frame()) break;
        world.step(float(o.dt));
        // With --trace-every 0.5 and 1/60 s frames, lines come at frames 0, 30 and 60. With 0,
        // nextTrace is set to the current clock, which the next frame is already past.
        if (!o.trace.empty() && clock + 1e-9 >= nextTrace) {
            OrderedJson line;
            line["t"] = world.time.time;
            line["frame"] = world.time.frameCount;
            line["scene"] = world.scene() ? world.scene()->name() : "";
            // A valid selector holds a dot, so it cannot overwrite "t", "frame" or "scene".
            for (auto& sel : o.trace) line[sel] = sample(world, sel);
            // Bytes that are not UTF-8 are replaced; the default handler would throw.
            std::cout << line.dump(-1, ' ', false, OrderedJson::error_handler_t::replace) << '\n';
            nextTrace = o.traceEvery > 0 ? nextTrace + o.traceEvery : clock;
        }
    }
    // Reached after a script error too, so the report and the settings still come out.
    if (player) std::cout << player->finish().jsonLine() << '\n';
    world.settings().save();
    if (o.dumpSettings) std::cout << jsonText(world.settings().toJson()) << '\n';
    return exitCode;
}

}  // namespace orv
