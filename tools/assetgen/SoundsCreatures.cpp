// The spiders: the mom's footfalls, her shriek when she sees or is hurt,
// her eating, the attic spider's sting and death cry, and the webs.
#include <cmath>

#include "Recipes.h"
#include "SoundKit.h"

namespace ag {

namespace {

// Hard leg tips on wet stone: a dull tap and a few clicks.
Buffer momStep(uint64_t seed) {
    Buffer b = thump(90.0f + static_cast<float>(seed % 5) * 7.0f, 0.18f, 0.04f);
    for (int i = 0; i < 3; ++i) mix(b, click(seed * 7 + static_cast<uint64_t>(i), 2400.0f + 300.0f * i, 0.01f), 0.35f, 0.02f * i);
    mix(b, burst(0.12f, seed + 3, 800.0f, 3000.0f, 0.002f, 0.03f), 0.25f);
    return b;
}

// A rasping shriek that falls in pitch.
Buffer momScream(float seconds, float topHz, uint64_t seed) {
    Buffer voice = osc(Wave::Saw, seconds, [=](float t) {
        return topHz * (1.0f - 0.35f * t / seconds) * (1.0f + 0.03f * std::sin(t * 180.0f));
    });
    Buffer rasp = noise(seconds, seed);
    bandPass(rasp, 2500.0f, 0.8f);
    mix(voice, rasp, 0.6f);
    bandPass(voice, 1800.0f, 0.7f);
    shape(voice, [=](float t) { return adsr(t, 0.03f, 0.2f, 0.8f, 0.35f, seconds - 0.35f); });
    saturate(voice, 3.0f);
    return reverb(voice, 0.7f, 0.4f, 0.35f, 0.8f);
}

// Wet crunching and tearing, in uneven bites.
Buffer momEat() {
    Buffer b;
    for (int i = 0; i < 14; ++i) {
        uint64_t s = 900 + static_cast<uint64_t>(i);
        Buffer bite = burst(0.25f, s, 300.0f, 2500.0f, 0.005f, 0.08f);
        mix(bite, thump(70.0f, 0.2f, 0.05f), 0.5f);
        mix(b, bite, 0.6f + 0.4f * static_cast<float>(i % 3) / 2.0f, 0.42f * static_cast<float>(i) + 0.07f * (i % 2));
    }
    return reverb(b, 0.4f, 0.5f, 0.2f, 0.4f);
}

Buffer sting() {
    Buffer b = burst(0.09f, 1701, 1500.0f, 7000.0f, 0.001f, 0.02f);
    mix(b, thump(140.0f, 0.25f, 0.06f), 0.8f, 0.01f);
    return b;
}

// Silk giving way: a soft tearing rustle.
Buffer webTear() {
    Buffer b = noise(0.9f, 1801);
    highPass(b, 1500.0f);
    shape(b, [](float t) { return adsr(t, 0.05f, 0.3f, 0.5f, 0.3f, 0.5f) * (0.6f + 0.4f * std::sin(t * 90.0f)); });
    return b;
}

Buffer webEnter() {
    Buffer b = noise(0.35f, 1802);
    bandPass(b, 3500.0f, 0.9f);
    shape(b, [](float t) { return adsr(t, 0.01f, 0.1f, 0.4f, 0.15f, 0.15f); });
    return b;
}

// Tiny scuttling, for the wall spider.
Buffer scuttle() {
    Buffer b;
    for (int i = 0; i < 10; ++i) mix(b, click(1900 + static_cast<uint64_t>(i), 3500.0f, 0.006f), 0.5f, 0.045f * i);
    return b;
}

}  // namespace

SoundRecipes creatureSounds() {
    SoundRecipes r{
        {"mom_scream", [] { return finish(momScream(1.6f, 520.0f, 1601), 0.9f); }},
        {"mom_hit_scream", [] { return finish(momScream(1.1f, 760.0f, 1602), 0.9f); }},
        {"mom_eat", [] { return finish(momEat(), 0.85f); }},
        {"spider_sting", [] { return finish(sting(), 0.9f); }},
        {"spider_die", [] { return finish(momScream(1.4f, 980.0f, 1603), 0.8f); }},
        {"web_tear", [] { return finish(webTear(), 0.7f); }},
        {"web_enter", [] { return finish(webEnter(), 0.6f); }},
        {"spider_scuttle", [] { return finish(scuttle(), 0.5f); }},
    };
    for (int i = 1; i <= 3; ++i) {
        uint64_t seed = 1610 + static_cast<uint64_t>(i);
        r.push_back({"mom_step_" + std::to_string(i), [seed] { return finish(momStep(seed), 0.7f); }});
    }
    return r;
}

}  // namespace ag
