// Ambient loops for each part of the house and the yard. Every slow change
// (gusts, sweeps) has a whole number of cycles per loop, and events that ring
// past the end wrap round to the start, so the loops have no seam.
#include <cmath>

#include "Noise.h"
#include "Recipes.h"
#include "SoundKit.h"

namespace ag {

namespace {

// Loop length in seconds, shared by the slow waves, the beds and the scattered events. Segments
// run past it, so lfo needs whole cycles: only then does 27 s read the same as 3 s.
constexpr float kLoop = 24.0f;
constexpr float kTwoPi = 6.2831853f;

// A sine with `cycles` whole periods per loop.
float lfo(float t, float cycles, float phase = 0.0f) { return std::sin(kTwoPi * cycles * t / kLoop + phase); }

Buffer wind(uint64_t seed, float strength, float howl) {
    return loopBed(kLoop, 6.0f, [=](float start, float seconds, int index) {
        Buffer body = noise(seconds, seed + static_cast<uint64_t>(index));
        // Copied before filtering, so both bands are cut from the same noise.
        Buffer whistle = body;
        filter(
            body, Biquad::Kind::BandPass,
            [=](float t) { return 450.0f + 250.0f * lfo(start + t, 1) + 120.0f * lfo(start + t, 3, 1.0f); }, 0.7f);
        filter(
            whistle, Biquad::Kind::BandPass,
            [=](float t) { return 620.0f + 220.0f * lfo(start + t, 2, 0.5f) + 60.0f * lfo(start + t, 5); }, 14.0f);
        mix(body, whistle, howl * 2.5f);
        shape(body, [=](float t) {
            // The two factors stay within 0.3 to 1 and 0.7 to 1, so the gain never falls to 0 or
            // exceeds strength.
            return strength * (0.65f + 0.35f * lfo(start + t, 2, 2.0f)) * (0.85f + 0.15f * lfo(start + t, 7));
        });
        return body;
    });
}

Buffer rumble(uint64_t seed, float hz) {
    return loopBed(kLoop, 6.0f, [=](float start, float seconds, int index) {
        Buffer b = noise(seconds, seed + static_cast<uint64_t>(index));
        lowPass(b, hz);
        lowPass(b, hz);
        shape(b, [=](float t) { return 0.8f + 0.2f * lfo(start + t, 3); });
        return b;
    });
}

// Adds events made by `make` at random times, wrapping tails round the loop.
template <class Make>
void scatter(Buffer& bed, uint64_t seed, int count, float gain, Make make) {
    // One generator serves both the timing and make, so an extra draw inside make shifts every
    // later event.
    Rng rng(seed);
    Buffer events(frames(kLoop), 0.0f);
    for (int i = 0; i < count; ++i) {
        // Each event has a slot of its own: with count 5 the slots last 4.8 s, the first event
        // starts between 0.48 and 4.32 s, and neighbours start at least 0.96 s apart.
        float at = (static_cast<float>(i) + rng.range(0.1f, 0.9f)) * kLoop / static_cast<float>(count);
        float level = gain * rng.range(0.5f, 1.0f);
        mix(events, make(rng), level, at);
    }
    // Events are folded apart from the bed, which is a closed loop already.
    foldLoop(events, kLoop);
    mix(bed, events);
}

Buffer drip(Rng& rng) {
    float f0 = rng.range(900.0f, 1800.0f);
    // The pitch rises by 48% over the 0.08 s, as from 1000 to 1480 Hz.
    Buffer b = osc(Wave::Sine, 0.08f, [=](float t) { return f0 * (1.0f + 6.0f * t); });
    decay(b, 0.001f, 0.012f);
    return reverb(b, 0.9f, 0.3f, 0.7f, 1.5f, rng.below(3));
}

Buffer distantCreak(Rng& rng) {
    // Declarators run in order, so swapping these draws changes the creaks.
    float seconds = rng.range(0.5f, 1.2f), hz = rng.range(60.0f, 120.0f), bend = rng.range(-0.3f, 0.3f);
    Buffer c = creak(seconds, hz, rng.next(), bend);
    lowPass(c, 1500.0f);
    return reverb(c, 0.7f, 0.6f, 0.5f, 1.0f, rng.below(3));
}

Buffer house() {
    Buffer b = rumble(901, 90.0f);
    mix(b, wind(902, 0.15f, 0.1f), 1.0f);
    scatter(b, 903, 5, 0.6f, distantCreak);
    return b;
}

Buffer cellar() {
    Buffer b = rumble(911, 70.0f);
    scatter(b, 912, 14, 0.8f, drip);
    scatter(b, 913, 2, 0.3f, distantCreak);
    return b;
}

Buffer attic() {
    Buffer b = wind(921, 0.5f, 0.5f);
    mix(b, rumble(922, 60.0f), 0.6f);
    scatter(b, 923, 7, 0.5f, distantCreak);
    return b;
}

// Crickets chirp in trains that repeat a whole number of times per loop.
Buffer crickets(uint64_t seed) {
    Rng rng(seed);
    Buffer b(frames(kLoop), 0.0f);
    for (int c = 0; c < 4; ++c) {
        float hz = rng.range(4200.0f, 5200.0f), gain = rng.range(0.2f, 0.6f);
        // 30, 36, 42 and 48 trains: the first cricket repeats every 0.8 s, the last every 0.5 s.
        int trains = 30 + 6 * c;  // per loop
        float offset = rng.unit();
        for (int k = 0; k < trains; ++k) {
            float at = (static_cast<float>(k) + offset) * kLoop / static_cast<float>(trains);
            for (int p = 0; p < 3; ++p) {
                Buffer pulse = osc(Wave::Sine, 0.016f, [hz](float) { return hz; });
                shape(pulse, [](float t) { return std::sin(3.14159f * t / 0.016f); });
                // Pulses start 25 ms apart and last 16, leaving 9 ms gaps; 1 + c whole swells per
                // loop keep the level continuous at the seam.
                mix(b, pulse, gain * (0.7f + 0.3f * lfo(at, 1.0f + c)), at + 0.025f * static_cast<float>(p));
            }
        }
    }
    foldLoop(b, kLoop);
    return b;
}

Buffer owl(Rng& rng) {
    Buffer b;
    for (int i = 0; i < 2; ++i) {
        Buffer hoot = osc(Wave::Sine, 0.45f, [](float t) { return 370.0f - 40.0f * t; });
        shape(hoot, [](float t) { return adsr(t, 0.06f, 0.1f, 0.7f, 0.15f, 0.3f); });
        // Hoots of 0.45 s start 0.6 s apart, leaving 0.15 s between them.
        mix(b, hoot, 1.0f, 0.6f * static_cast<float>(i));
    }
    return reverb(b, 0.8f, 0.5f, 0.6f, 1.5f, rng.below(3));
}

Buffer outside() {
    Buffer b = wind(931, 0.7f, 0.25f);
    mix(b, crickets(932), 0.08f);
    // A count of 1 makes the whole loop one slot: a single owl starts between 2.4 and 21.6 s.
    scatter(b, 933, 1, 0.15f, owl);
    return b;
}

}  // namespace

// The lambdas put off the work until make is called. finishLoop sets the final peak, so the gains
// above only balance the layers within a bed.
SoundRecipes ambienceSounds() {
    return {
        {"wind_loop", [] { return finishLoop(wind(941, 1.0f, 0.4f), 0.7f); }},
        {"house_ambience", [] { return finishLoop(house(), 0.5f); }},
        {"cellar_ambience", [] { return finishLoop(cellar(), 0.5f); }},
        {"attic_ambience", [] { return finishLoop(attic(), 0.5f); }},
        {"outside_ambience", [] { return finishLoop(outside(), 0.6f); }},
    };
}

}  // namespace ag
