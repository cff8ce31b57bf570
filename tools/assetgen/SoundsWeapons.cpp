// What the weapons leave behind them: a shot striking home, a spent shell
// bouncing on the floor and the freeze trap's burst of frost.
#include <cmath>

#include "Recipes.h"
#include "SoundKit.h"

namespace ag {

namespace {

Buffer shotImpact() {
    Buffer b = burst(0.25f, 1701, 300.0f, 6000.0f, 0.0003f, 0.03f);
    mix(b, knock(140.0f, 0.2f, 1702), 0.9f);
    return reverb(b, 0.5f, 0.5f, 0.25f, 0.4f);
}

Buffer shellCasing() {
    Buffer b;
    const float bounces[] = {0.0f, 0.16f, 0.27f, 0.34f};
    for (int i = 0; i < 4; ++i)
        mix(b, modes(0.25f, {{2900.0f, 1.0f, 0.05f}, {4700.0f, 0.5f, 0.03f}, {7100.0f, 0.3f, 0.02f}}),
            1.0f - 0.2f * static_cast<float>(i), bounces[i]);
    return reverb(b, 0.3f, 0.5f, 0.15f, 0.2f);
}

Buffer freezeBurst() {
    Buffer b = noise(1.2f, 1711);
    highPass(b, 3000.0f);
    shape(b, [](float t) { return std::exp(-t * 3.0f) * (t < 0.01f ? t / 0.01f : 1.0f); });
    Buffer crackle = burst(0.8f, 1712, 2000.0f, 9000.0f, 0.0002f, 0.25f);
    mix(b, crackle, 0.6f, 0.05f);
    return reverb(b, 0.6f, 0.4f, 0.3f, 0.8f);
}

}  // namespace

SoundRecipes weaponSounds() {
    return {
        {"shot_impact", [] { return finish(shotImpact(), 0.85f); }},
        {"shell_casing", [] { return finish(shellCasing(), 0.6f); }},
        {"freeze_burst", [] { return finish(freezeBurst(), 0.8f); }},
    };
}

}  // namespace ag
