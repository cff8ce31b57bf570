/*
 * Each accessor returns a reference to its own function-local static, which is empty until
 * assigned and constructed on first call.
 */
#include "engine/core/Hooks.h"

namespace orv {

std::function<int(WorldConfig, const std::string&)>& Hooks::windowedMain() {
    static std::function<int(WorldConfig, const std::string&)> f;
    return f;
}

std::function<bool(World&, const std::string&)>& Hooks::pressControl() {
    static std::function<bool(World&, const std::string&)> f;
    return f;
}

}  // namespace orv
