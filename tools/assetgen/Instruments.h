#pragma once
// Instruments for the music, and a stereo track to arrange them on.
#include <cstdint>

#include "Synth.h"

namespace ag {

Buffer piano(float hz, float seconds, float velocity);
// Slow detuned saws, darkened; `brightness` is the cutoff as a multiple of the pitch.
Buffer pad(float hz, float seconds, float brightness, uint64_t seed);
Buffer musicBox(float hz, float seconds);
// A short filtered saw that snaps open and closes: the pulse of a chase.
Buffer bassPulse(float hz, float seconds, float snap);
// Bowed strings, several saws, with an optional tremolo rate (0 = none).
Buffer strings(float hz, float seconds, float tremoloHz, uint64_t seed);
Buffer kick();
Buffer hat(uint64_t seed, float seconds);
Buffer snare(uint64_t seed);
Buffer tom(float hz);
// A struck piece of scrap metal.
Buffer metalHit(uint64_t seed);
// Sung "ah": saws through the first two formants of the vowel.
Buffer choir(float hz, float seconds, uint64_t seed);

// Events placed on two channels, reverberated, folded to the loop length.
class Track {
public:
    explicit Track(float seconds) : seconds_(seconds) {}
    // pan from -1 (left) to 1 (right).
    void add(const Buffer& b, float at, float gain, float pan = 0.0f);
    Sound finish(float room, float wet, float peak);

private:
    float seconds_;
    Buffer left_, right_;
};

}  // namespace ag
