// orv_shot: plays a scene in a window for a number of frames at a fixed frame
// time, with an optional input script, and writes the last frame as a PNG.
//
//   orv_shot --scene Scene [--frames 120] [--dt 0.0166667] [--input walk.txt] [--bot door --seed 7]
//            [--set KEY=VALUE]... [--size 1280x720] [--quality 0-3] [--gles] [--out shot.png]
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/HeadlessRunner.h"
#include "app/InputScript.h"
#include "app/bot/Bot.h"
#include "app/bot/BotRoutes.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"

namespace {

struct ShotOptions {
    std::string scene = "Menu";
    int frames = 120;
    double dt = 1.0 / 60;
    std::string input;
    std::string bot;  // a route the bot plays (app/bot), "" for none
    uint64_t seed = 0;
    bool seedGiven = false;
    std::vector<std::pair<std::string, std::string>> set;
    int width = 1280, height = 720;
    int quality = -1;  // given: held every frame over what the scene sets (the menu restores the saved level)
    bool gles = false;
    std::string out = "shot.png";
};

const char* const usage =
    "usage: orv_shot --scene NAME [--frames N] [--dt SECONDS] [--input SCRIPT] [--set KEY=VALUE]...\n"
    "                [--bot ROUTE] [--seed N] [--size WIDTHxHEIGHT] [--quality 0-3] [--gles] [--out FILE.png]\n";

// A repeated option's later value wins, while each --set adds to the list. Failures set `error`
// through the comma operator and return false, with `o` partly filled.
bool parse(int argc, char** argv, ShotOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Steps `i` past the value it hands out, so the loop doesn't take that value for an
        // option; null when the arguments have run out.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--gles") {
            o.gles = true;
            continue;
        }
        if (!(v = value())) return error = a + " needs a value", false;
        if (a == "--scene") o.scene = v;
        else if (a == "--frames") o.frames = std::atoi(v);
        else if (a == "--dt") o.dt = std::atof(v);
        else if (a == "--input") o.input = v;
        else if (a == "--bot") o.bot = v;
        else if (a == "--seed") o.seed = std::strtoull(v, nullptr, 10), o.seedGiven = true;
        else if (a == "--quality") o.quality = std::atoi(v);
        else if (a == "--out") o.out = v;
        else if (a == "--size") {
            // Both numbers must be read: "1280x720" converts 2 and passes, "1280" only 1 and is
            // refused.
            if (std::sscanf(v, "%dx%d", &o.width, &o.height) != 2) return error = "--size: expected WIDTHxHEIGHT", false;
        } else if (a == "--set") {
            std::string kv = v;
            // Splits at the first '=', so the value may hold more of them: "a=b=c" gives the key
            // "a" and the value "b=c".
            size_t eq = kv.find('=');
            if (eq == std::string::npos) return error = "--set: expected KEY=VALUE", false;
            o.set.emplace_back(kv.substr(0, eq), kv.substr(eq + 1));
        } else {
            return error = "unknown option " + a, false;
        }
    }
    // Also catches words given for numbers: atoi and atof turn them into 0, so "--frames abc" ends
    // here.
    if (o.frames < 1 || o.dt <= 0 || o.width < 16 || o.height < 16) return error = "frames, dt and size must be positive", false;
    return true;
}

}  // namespace

// Exit code 2 stands for an option, script, setting or route that can't be used, 1 for a window,
// scene or picture that failed.
int main(int argc, char** argv) {
    ShotOptions o;
    std::string error;
    if (!parse(argc, argv, o, error)) {
        std::cerr << error << '\n' << usage;
        return 2;
    }
    orv::InputScript script;
    if (!o.input.empty()) {
        std::ifstream in(o.input);
        std::stringstream text;
        text << in.rdbuf();
        if (!in || !script.parse(text.str(), error)) {
            std::cerr << o.input << ": " << (in ? error : "cannot read it") << '\n';
            return 2;
        }
    }

    // Locals are destroyed in reverse order: the bot, the input and the world go while the window
    // they were built on is still there.
    orv::Window window;
    if (!window.open({"Orvella (shot)", o.width, o.height, false, o.gles}, error)) {
        std::cerr << error << '\n';
        return 1;
    }
    orv::WorldConfig config;
    config.headless = false;
    config.dataRoot = ORVELLA_DATA_ROOT;
    config.generatedRoot = ORVELLA_GENERATED_ROOT;
    config.userDataDir = std::filesystem::temp_directory_path() / "orvella-shot";
    config.cacheDir = config.userDataDir / "cache";
    // 0 is a seed like any other, so a flag tells whether one was given. The bot is built from
    // config.seed too and shares it.
    if (o.seedGiven) config.seed = o.seed;
    orv::World world(config);
    if (o.quality >= 0) world.app.qualityLevel = o.quality;
    // Applied before the scene loads and the bot's route is chosen, so that both see the changed
    // settings.
    for (auto& [k, v] : o.set)
        if (!orv::applySetting(world.settings(), k, v)) {
            std::cerr << "--set " << k << "=" << v << ": neither an integer nor a float\n";
            return 2;
        }
    orv::SdlInput input(window.sdl());
    input.beginFrame(world);
    if (!world.loadSceneNow(o.scene)) return 1;
    std::unique_ptr<orv::bot::Bot> player;
    if (!o.bot.empty()) {
        const std::string route = orv::bot::chooseRoute(o.bot, world.settings());
        if (route.empty()) {
            std::cerr << "--bot " << o.bot << ": no such route\n";
            return 2;
        }
        player = std::make_unique<orv::bot::Bot>(world, route, float(o.dt), config.seed);
    }

    // The order within a frame matters: the script and the bot act after the window's own input is
    // complete and before the step that uses it.
    for (int frame = 0; frame < o.frames && !world.quitRequested(); ++frame) {
        input.beginFrame(world);
        for (SDL_Event e; SDL_PollEvent(&e);)
            if (!orv::isFullscreenToggle(e)) input.handle(e, world);
        input.endFrame(world, float(o.dt));
        // The time is a product, not a running sum, so rounding doesn't pile up: by default frame
        // 30 is at 0.5 s and the last, frame 119, at about 1.983 s.
        if (!script.applyDue(world, frame * o.dt, error)) {
            std::cerr << o.input << ": " << error << '\n';
            return 2;
        }
        // The result is printed in the frame the bot ends; the remaining frames still run, so the
        // picture is of the last frame and not of the bot's end.
        if (player && !player->frame()) {
            std::cout << player->finish().jsonLine() << '\n';
            player.reset();  // the game goes on, the bot's hands off it
        }
        world.step(float(o.dt));
        // Set again between step and render, so that a level written during the step doesn't reach
        // the drawing.
        if (o.quality >= 0) world.app.qualityLevel = o.quality;
        world.render();
        // Taken before the swap, because the back buffer's content is undefined after it.
        if (frame + 1 == o.frames && !orv::saveScreenshot(o.out)) {
            std::cerr << o.out << ": cannot write the picture\n";
            return 1;
        }
        window.swap();
    }
    // What was drawn, to tell an empty view from a broken one.
    const orv::Camera* camera = world.scene() ? orv::Camera::main(*world.scene()) : nullptr;
    const orv::RenderStats stats = world.service<orv::Renderer>()->stats();
    std::cout << o.out << ": camera " << (camera ? camera->object().path() : std::string("(none)")) << ", "
              << stats.drawCalls << " draw calls, " << stats.triangles << " triangles\n";
    return 0;
}
