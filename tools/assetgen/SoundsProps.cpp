// The scale's beeps, the kicked hatch, the fan's blades, the air vent, the
// sauna's steam and a rat's bite.
#include <cmath>

#include "Noise.h"
#include "Recipes.h"
#include "SoundKit.h"

namespace ag {

namespace {

// A short electronic beep, rising for weight put on, falling for weight taken off.
Buffer scaleBeep(bool rising) {
    Buffer b = osc(Wave::Sine, 0.16f, [rising](float t) { return rising ? 1200.0f + 2000.0f * t : 1500.0f - 2000.0f * t; });
    shape(b, [](float t) { return adsr(t, 0.005f, 0.03f, 0.7f, 0.05f, 0.1f); });
    mix(b, click(1301, 2400.0f, 0.01f), 0.3f);
    return b;
}

// A boot against boards: a heavy knock, splintering, the board scraping away.
Buffer hatchKick() {
    Buffer b = thump(70.0f, 0.5f, 0.08f);
    mix(b, knock(220.0f, 0.3f, 1311), 0.9f);
    Buffer splinter = noise(0.35f, 1312);
    bandPass(splinter, 3000.0f, 1.2f);
    decay(splinter, 0.002f, 0.07f);
    mix(b, splinter, 0.6f, 0.02f);
    Buffer scrape = noise(1.2f, 1313);
    bandPass(scrape, 700.0f, 2.0f);
    shape(scrape, [](float t) { return adsr(t, 0.1f, 0.3f, 0.5f, 0.5f, 0.6f); });
    mix(b, scrape, 0.35f, 0.15f);
    return reverb(b, 0.6f, 0.5f, 0.35f, 0.6f);
}

// Fan blades catching a hand: quick whacks over a whirr.
Buffer fanHit() {
    Buffer b = noise(0.5f, 1321);
    bandPass(b, 400.0f, 3.0f);
    shape(b, [](float t) { return (0.6f + 0.4f * std::sin(t * 2.0f * 3.14159f * 18.0f)) * std::exp(-t * 4.0f); });
    for (int i = 0; i < 3; ++i) mix(b, knock(500.0f - 60.0f * static_cast<float>(i), 0.08f, 1322 + i), 0.8f, 0.055f * static_cast<float>(i));
    return reverb(b, 0.4f, 0.5f, 0.2f, 0.3f);
}

// A vent's rotor set spinning: a metallic rattle that whirrs and slows down.
Buffer ventRattle() {
    const float seconds = 3.0f;
    Buffer b = noise(seconds, 1331);
    bandPass(b, 1800.0f, 4.0f);
    shape(b, [seconds](float t) {
        const float rate = 22.0f * (1.0f - t / seconds) + 4.0f;
        return (0.5f + 0.5f * std::sin(t * 2.0f * 3.14159f * rate)) * (1.0f - t / seconds);
    });
    mix(b, click(1332, 3000.0f, 0.02f), 0.6f);
    return reverb(b, 0.5f, 0.4f, 0.3f, 0.5f);
}

// Water on hot stones: a soft hiss that swells and sinks, made of overlapping
// bursts, 8 s to a seamless loop.
Buffer saunaSteam() {
    return loopBed(8.0f, 2.0f, [](float, float seconds, int index) {
        Buffer b = noise(seconds, 1341 + static_cast<uint64_t>(index));
        bandPass(b, 2600.0f + 300.0f * static_cast<float>(index % 3), 0.8f);
        shape(b, [seconds](float t) { return std::sin(3.14159f * t / seconds); });
        return b;
    });
}

// Small teeth snapping shut, with a hiss of breath.
Buffer ratBite() {
    Buffer b = click(1351, 3200.0f, 0.015f);
    mix(b, click(1352, 2600.0f, 0.02f), 0.8f, 0.07f);
    Buffer breath = noise(0.18f, 1353);
    bandPass(breath, 5000.0f, 1.5f);
    decay(breath, 0.005f, 0.05f);
    mix(b, breath, 0.5f, 0.01f);
    return b;
}

}  // namespace

SoundRecipes propSounds() {
    return {
        {"scale_add", [] { return finish(scaleBeep(true), 0.6f); }},
        {"scale_remove", [] { return finish(scaleBeep(false), 0.6f); }},
        {"hatch_kick", [] { return finish(hatchKick(), 0.9f); }},
        {"fan_hit", [] { return finish(fanHit(), 0.85f); }},
        {"vent_rattle", [] { return finish(ventRattle(), 0.7f); }},
        {"sauna_steam", [] { return finishLoop(saunaSteam(), 0.5f); }},
        {"rat_bite", [] { return finish(ratBite(), 0.8f); }},
    };
}

}  // namespace ag
