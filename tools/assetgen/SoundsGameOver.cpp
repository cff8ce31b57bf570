// The game-over cut scenes: the guillotine's fall, the bear trap snapping
// shut, a blow, and the low drone under every scene.
#include <cmath>

#include "Noise.h"
#include "Recipes.h"
#include "SoundKit.h"

namespace ag {

namespace {

// A rushing slide down the rails, then the heavy blade landing in wood.
Buffer bladeChop() {
    Buffer b = burst(0.35f, 1701, 600.0f, 6000.0f, 0.25f, 0.3f);
    shape(b, [](float t) { return t < 0.32f ? t / 0.32f : 1.0f; });
    mix(b, thump(70.0f, 0.8f, 0.15f), 1.3f, 0.33f);
    mix(b, knock(140.0f, 0.5f, 1702), 0.9f, 0.33f);
    mix(b, modes(0.9f, {{820.0f, 1.0f, 0.35f}, {1310.0f, 0.6f, 0.25f}, {2240.0f, 0.3f, 0.15f}}), 0.35f, 0.33f);
    saturate(b, 1.5f);
    return reverb(b, 0.8f, 0.5f, 0.4f, 1.2f);
}

// Steel jaws clashing, the spring ringing, the chain rattling after.
Buffer trapSnap() {
    Buffer b = click(1711, 2600.0f, 0.15f);
    mix(b, modes(0.7f, {{1180.0f, 1.0f, 0.18f}, {1730.0f, 0.7f, 0.12f}, {3050.0f, 0.4f, 0.08f}}), 0.8f);
    mix(b, burst(0.08f, 1712, 1500.0f, 9000.0f, 0.0003f, 0.02f), 0.9f);
    Rng rng(1713);
    for (int i = 0; i < 6; ++i) mix(b, click(rng.next(), rng.range(2000.0f, 4500.0f), 0.04f), 0.25f, 0.12f + 0.05f * i);
    return reverb(b, 0.5f, 0.5f, 0.25f, 0.6f);
}

// A hard blow of a hand or a stick: a dull smack and a thud.
Buffer slap() {
    Buffer b = burst(0.12f, 1721, 300.0f, 4000.0f, 0.0005f, 0.025f);
    mix(b, thump(90.0f, 0.3f, 0.06f), 0.8f);
    return reverb(b, 0.4f, 0.6f, 0.2f, 0.4f);
}

// Two slow, beating low tones and a breath of wind: the dark under the scenes.
Buffer drone() {
    const float seconds = 12.0f;
    Buffer b = osc(Wave::Sine, seconds, [](float) { return 41.25f; });
    mix(b, osc(Wave::Sine, seconds, [](float) { return 43.5f; }), 0.7f);
    Buffer tri = osc(Wave::Triangle, seconds, [](float t) { return 82.5f + 0.8f * std::sin(t * 0.5236f); });
    lowPass(tri, 300.0f);
    mix(b, tri, 0.25f);
    Buffer wind = noise(seconds, 1731);
    bandPass(wind, 400.0f, 0.7f);
    shape(wind, [](float t) { return 0.5f + 0.5f * std::sin(t * 1.0472f); });
    mix(b, wind, 0.12f);
    foldLoop(b, seconds);
    return b;
}

}  // namespace

SoundRecipes gameOverSounds() {
    return {
        {"blade_chop", [] { return finish(bladeChop(), 0.95f); }},
        {"trap_snap", [] { return finish(trapSnap(), 0.9f); }},
        {"slap", [] { return finish(slap(), 0.85f); }},
        {"gameover_drone", [] { return finishLoop(drone(), 0.6f); }},
    };
}

}  // namespace ag
