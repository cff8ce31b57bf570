// The bear traps and the teddy: a trap landing and settling open, a trap
// levered apart, and the hunting sound that fades in while the player
// carries the teddy.
#include <cmath>

#include "Recipes.h"
#include "SoundKit.h"

namespace ag {

namespace {

// Iron dropped on boards, the spring settling with a ring and a ratchet tick.
Buffer trapSet() {
    Buffer b = knock(180.0f, 0.25f, 1801);
    mix(b, modes(0.6f, {{940.0f, 0.6f, 0.12f}, {1510.0f, 0.4f, 0.08f}, {2620.0f, 0.2f, 0.05f}}), 0.5f, 0.01f);
    mix(b, click(1802, 3200.0f, 0.03f), 0.5f, 0.22f);
    mix(b, click(1803, 2900.0f, 0.03f), 0.35f, 0.3f);
    return reverb(b, 0.45f, 0.5f, 0.25f, 0.5f);
}

// The jaws pried open against the spring, a creak, and the trap let fall.
Buffer trapRelease() {
    Buffer b = creak(0.7f, 420.0f, 1811, 0.4f);
    for (int i = 0; i < 4; ++i) mix(b, click(1812 + i, 2400.0f + 300.0f * static_cast<float>(i), 0.03f), 0.4f, 0.1f + 0.15f * static_cast<float>(i));
    mix(b, knock(160.0f, 0.3f, 1817), 0.9f, 0.75f);
    mix(b, modes(0.5f, {{1020.0f, 0.5f, 0.1f}, {1630.0f, 0.3f, 0.06f}}), 0.4f, 0.76f);
    return reverb(b, 0.5f, 0.5f, 0.25f, 0.5f);
}

// A music box's lullaby gone wrong over a low pulse: two detuned voices of
// the same slow tune, a heartbeat and a drone, 16 s to the loop.
Buffer teddyHunt() {
    const float seconds = 16.0f;
    Buffer b = osc(Wave::Sine, seconds, [](float t) { return 55.0f + 0.6f * std::sin(t * 0.3927f); });
    mix(b, osc(Wave::Sine, seconds, [](float) { return 58.27f; }), 0.5f);
    const float tune[] = {76, 79, 83, 81, 79, 76, 74, 76, 79, 78, 74, 71, 72, 74, 76, 75};
    for (int i = 0; i < 16; ++i) {
        const float at = static_cast<float>(i);
        for (float detune : {0.0f, 0.35f}) {
            Buffer note = modes(1.6f, {{midiHz(tune[i] + detune), 1.0f, 0.5f}, {midiHz(tune[i] + detune) * 2.76f, 0.3f, 0.15f}});
            mix(b, note, 0.18f, at + detune * 0.1f);
        }
        Buffer beat = thump(48.0f, 0.25f, 0.05f);
        lowPass(beat, 200.0f);
        mix(b, beat, 0.7f, at);
        mix(b, beat, 0.45f, at + 0.28f);
    }
    foldLoop(b, seconds);
    return b;
}

}  // namespace

SoundRecipes trapSounds() {
    return {
        {"trap_set", [] { return finish(trapSet(), 0.8f); }},
        {"trap_release", [] { return finish(trapRelease(), 0.8f); }},
        {"teddy_hunt", [] { return finishLoop(teddyHunt(), 0.7f); }},
    };
}

}  // namespace ag
