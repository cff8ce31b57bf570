// Any bytes as an input script, applied to the live game: the parser names the
// line at fault, every event applies or says why not, and the game steps on
// without crashing, hanging or leaking.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/InputScript.h"
#include "fuzz/FuzzWorld.h"

namespace {

bool namesItsLine(const std::string& error) { return error.rfind("line ", 0) == 0; }

int inputs = 0;

orv::World& liveGame() {
    static orv::World* world = new orv::World(orv::fuzz::fuzzConfig(true));
    // Scripts change the game for good (a new day, another scene): start a
    // fresh game now and then so that the inputs meet it in many states.
    if (inputs++ % 20000 == 0 || !world->scene()) {
        std::vector<std::string> errors;
        if (!world->loadSceneNow("Scene", &errors)) {
            for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
            __builtin_trap();
        }
    }
    return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    orv::InputScript script;
    std::string error;
    if (!script.parse(std::string(reinterpret_cast<const char*>(data), size), error)) {
        if (!namesItsLine(error)) __builtin_trap();
        return 0;
    }
    orv::World& world = liveGame();
    world.input.beginFrame();
    if (!script.applyDue(world, 1e300, error) && !namesItsLine(error)) __builtin_trap();
    // A frame of the game is dear under the sanitizers: the game plays on
    // every few scripts, with all their events applied.
    if (inputs % 16 == 0) world.step(1.0f / 60);
    return 0;
}
