#pragma once
// Sound pieces shared by several sounds: knocks, creaks, clicks, bursts of
// noise, and the seamless looping of long beds.
#include <cstdint>
#include <functional>

#include "Synth.h"

namespace ag {

// Normalises to `peak`, fades the last few milliseconds and makes it mono.
Sound finish(Buffer b, float peak = 0.9f);
// For loops: normalised but untouched at the ends, which join up.
Sound finishLoop(Buffer b, float peak);
Sound finishLoop(Buffer left, Buffer right, float peak);
// Noise through a band, with a fast attack and an exponential decay.
Buffer burst(float seconds, uint64_t seed, float lowHz, float highHz, float attack, float tau);
// A low thump whose pitch falls, as of something heavy landing.
Buffer thump(float hz, float seconds, float tau);
// Wood struck: a short noise excitation ringing a few body modes.
Buffer knock(float hz, float seconds, uint64_t seed);
// A small hard metal click with a bright ring.
Buffer click(uint64_t seed, float hz, float ring);
// Wood rubbing on wood or on a nail: stick-slip pulses through resonances.
Buffer creak(float seconds, float hz, uint64_t seed, float bend);
// A bed for `loop` seconds made of overlapping windowed segments; whatever
// overruns the end wraps to the start, so the loop has no seam. `segment`
// makes one piece starting at the given time; it should follow the loop's
// period in any slow changes it makes.
Buffer loopBed(float loop, float segmentSeconds,
               const std::function<Buffer(float start, float seconds, int index)>& segment);

}  // namespace ag
