/*
 * Reads the bake settings from JSON over the built-in defaults, each key on its own, so one bad
 * value does not affect the others.
 */
#include "engine/nav/NavSettings.h"

#include "engine/core/Log.h"

namespace orv {

namespace {

// Both limits are themselves allowed. The value is converted to T before the range check, so for
// the integer tileSize 64.9 counts as 64.
template <class T>
void readSetting(const nlohmann::json& section, const char* key, T& value, T min, T max) {
    auto it = section.find(key);
    if (it == section.end()) return;
    if (!it->is_number()) {
        log("navigation settings: ", key, " is not a number, keeping ", value);
        return;
    }
    T read = it->get<T>();
    if (read < min || read > max) {
        log("navigation settings: ", key, " = ", read, " is outside [", min, ", ", max, "], keeping ", value);
        return;
    }
    value = read;
}

}  // namespace

// A section that isn't an object, such as null, gives the defaults without a log line.
NavSettings NavSettings::fromJson(const nlohmann::json& section) {
    NavSettings s;
    if (!section.is_object()) return s;
    readSetting(section, "agentRadius", s.agentRadius, 0.0f, 10.0f);
    readSetting(section, "agentHeight", s.agentHeight, 0.1f, 20.0f);
    readSetting(section, "agentMaxClimb", s.agentMaxClimb, 0.0f, 10.0f);
    readSetting(section, "agentMaxSlope", s.agentMaxSlope, 0.0f, 89.0f);
    readSetting(section, "cellSize", s.cellSize, 0.01f, 10.0f);
    readSetting(section, "cellHeight", s.cellHeight, 0.01f, 10.0f);
    // A tile cache layer stores its side in a byte.
    readSetting(section, "tileSize", s.tileSize, 8, 255);
    return s;
}

}  // namespace orv
