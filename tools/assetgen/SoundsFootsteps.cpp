// Footsteps on every floor of the house and yard, four of each so that no two
// steps in a row sound the same, and Orvella's heavier tread.
#include <cmath>

#include "Noise.h"
#include "Recipes.h"
#include "SoundKit.h"

namespace ag {

namespace {

// Heel then toe on boards.
Buffer woodStep(uint64_t seed, float weight) {
    Rng rng(seed);
    Buffer b = thump(rng.range(70.0f, 90.0f), 0.35f, 0.04f + 0.02f * weight);
    mix(b, knock(rng.range(160.0f, 220.0f), 0.3f, seed + 1), 0.5f);
    mix(b, burst(0.1f, seed + 2, 100.0f, 1500.0f, 0.001f, 0.015f), 0.6f);
    float toe = rng.range(0.05f, 0.08f);
    mix(b, knock(rng.range(220.0f, 300.0f), 0.2f, seed + 3), 0.25f, toe);
    mix(b, burst(0.06f, seed + 4, 400.0f, 3000.0f, 0.001f, 0.01f), 0.25f, toe);
    return reverb(b, 0.4f, 0.5f, 0.25f, 0.15f, static_cast<int>(seed % 3));
}

// Grains of gravel grinding under the sole.
Buffer gravelStep(uint64_t seed) {
    Rng rng(seed);
    Buffer b = thump(60.0f, 0.35f, 0.03f);
    for (int phase = 0; phase < 2; ++phase) {
        float start = phase * rng.range(0.08f, 0.12f), spread = rng.range(0.06f, 0.1f);
        int grains = 25 + rng.below(20);
        for (int i = 0; i < grains; ++i) {
            float at = start + spread * std::pow(rng.unit(), 2.0f);
            float hz = rng.range(900.0f, 4500.0f);
            float tau = rng.range(0.001f, 0.004f), level = rng.range(0.2f, 1.0f) * (phase == 0 ? 1.0f : 0.6f);
            mix(b, burst(0.02f, rng.next(), hz * 0.6f, hz * 1.4f, 0.0003f, tau), level, at);
        }
    }
    lowPass(b, 7000.0f);
    return b;
}

// A foot going into a shallow puddle.
Buffer waterStep(uint64_t seed) {
    Rng rng(seed);
    Buffer b = noise(0.45f, seed);
    filter(
        b, Biquad::Kind::BandPass, [](float t) { return 2500.0f * std::exp(-t * 6.0f) + 500.0f; }, 1.2f);
    decay(b, 0.005f, 0.08f);
    mix(b, thump(90.0f, 0.2f, 0.03f), 0.4f);
    int bubbles = 5 + rng.below(6);
    for (int i = 0; i < bubbles; ++i) {
        float f0 = rng.range(500.0f, 1400.0f), dur = rng.range(0.02f, 0.05f);
        Buffer bubble = osc(Wave::Sine, dur, [=](float t) { return f0 * (1.0f + 2.0f * t / dur); });
        decay(bubble, 0.002f, dur * 0.3f);
        float level = rng.range(0.15f, 0.4f), at = rng.range(0.03f, 0.3f);
        mix(b, bubble, level, at);
    }
    return reverb(b, 0.3f, 0.4f, 0.2f, 0.1f);
}

// A step on a loose board that complains.
Buffer creakyStep(uint64_t seed) {
    Rng rng(seed);
    Buffer b = woodStep(seed, 0.5f);
    float seconds = rng.range(0.3f, 0.5f), hz = rng.range(90.0f, 150.0f), bend = rng.range(-0.3f, 0.3f);
    Buffer c = creak(seconds, hz, seed + 9, bend);
    mix(b, c, 0.35f, 0.03f);
    return b;
}

// The first versions' step: a duller, drier knock on bare boards, without the
// toe and with less room.
Buffer oldStep(uint64_t seed) {
    Rng rng(seed);
    Buffer b = thump(rng.range(60.0f, 75.0f), 0.4f, 0.05f);
    mix(b, knock(rng.range(130.0f, 170.0f), 0.35f, seed + 1), 0.6f);
    mix(b, burst(0.08f, seed + 2, 80.0f, 900.0f, 0.001f, 0.02f), 0.5f);
    lowPass(b, 2500.0f);
    return reverb(b, 0.25f, 0.5f, 0.12f, 0.1f);
}

// Orvella's step: heavier, slower, with a heel that lands hard.
Buffer heavyStep(uint64_t seed) {
    Buffer b = thump(55.0f, 0.6f, 0.08f);
    mix(b, woodStep(seed, 1.0f), 0.8f);
    mix(b, creak(0.3f, 80.0f, seed + 5, 0.2f), 0.12f, 0.05f);
    return reverb(b, 0.6f, 0.5f, 0.35f, 0.3f);
}

}  // namespace

SoundRecipes footstepSounds() {
    SoundRecipes r;
    for (int i = 1; i <= 4; ++i) {
        uint64_t s = static_cast<uint64_t>(i);
        std::string n = std::to_string(i);
        r.push_back({"footstep_wood_" + n, [s] { return finish(woodStep(100 + s, 0.3f), 0.8f); }});
        r.push_back({"footstep_gravel_" + n, [s] { return finish(gravelStep(200 + s), 0.8f); }});
        r.push_back({"footstep_water_" + n, [s] { return finish(waterStep(300 + s), 0.8f); }});
        r.push_back({"footstep_creak_" + n, [s] { return finish(creakyStep(400 + s), 0.8f); }});
        r.push_back({"footstep_old_" + n, [s] { return finish(oldStep(600 + s), 0.8f); }});
    }
    for (int i = 1; i <= 2; ++i) {
        uint64_t s = static_cast<uint64_t>(i);
        r.push_back({"orvella_footstep_" + std::to_string(i), [s] { return finish(heavyStep(500 + s), 0.9f); }});
    }
    return r;
}

}  // namespace ag
