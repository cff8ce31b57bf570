// Any command line (arguments split at NUL bytes): the options either parse
// into a run that ends or give a message; "--set" values land in a store.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args{"orvella"};
    std::string arg;
    for (size_t i = 0; i < size && args.size() < 64; ++i) {
        if (data[i] == 0) {
            args.push_back(arg);
            arg.clear();
        } else {
            arg += char(data[i]);
        }
    }
    args.push_back(arg);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    orv::Options o;
    std::string error;
    if (!orv::parseOptions(int(args.size()), argv.data(), o, error)) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    const bool runEnds = std::isfinite(o.seconds) && o.seconds >= 0 && o.seconds <= orv::maxRunSeconds &&
                         std::isfinite(o.dt) && o.dt > 0 && o.dt <= orv::maxFrameTime &&
                         o.seconds / o.dt <= orv::maxFrames && std::isfinite(o.traceEvery) && o.traceEvery >= 0;
    if (!runEnds) __builtin_trap();
    orv::SettingsStore store;
    for (auto& [k, v] : o.set) orv::applySetting(store, k, v);
    (void)orv::jsonText(store.toJson());
    return 0;
}
