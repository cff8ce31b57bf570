#pragma once
#include "app/Options.h"
#include "engine/core/World.h"

namespace orv {

// Runs the game headless as the options say; returns the exit code
// (0 done, 1 the scene did not load, 2 malformed options or script).
int runHeadless(const Options& options, WorldConfig config);

// Writes "--set KEY=VALUE" into the store: a float when VALUE has a decimal
// point (or an exponent), else an integer. False for a malformed value.
bool applySetting(SettingsStore& store, const std::string& key, const std::string& value);

}  // namespace orv
