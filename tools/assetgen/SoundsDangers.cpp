// The guard robot, the crow's peck and the extra traps: the robot's gun, its
// hum and taunts, the trap's warning beep and the blast.
#include <cmath>

#include "Recipes.h"
#include "SoundKit.h"

namespace ag {
namespace {

// One gun shot: a sharp crack over a short low boom.
Buffer gunShot(uint64_t seed) {
    Buffer b = burst(0.18f, seed, 900.0f, 7000.0f, 0.0005f, 0.03f);
    mix(b, thump(90.0f, 0.2f, 0.04f), 0.8f);
    saturate(b, 2.5f);
    return b;
}

// A burst of three quick shots in a small room.
Buffer robotGun() {
    Buffer b;
    for (int i = 0; i < 3; ++i) mix(b, gunShot(4101 + uint64_t(i)), 1.0f - 0.1f * float(i), 0.11f * float(i));
    return reverb(b, 0.5f, 0.5f, 0.3f, 0.4f);
}

// The bullet striking: a dull smack with a little ring.
Buffer bulletImpact() {
    Buffer b = burst(0.12f, 4201, 300.0f, 4000.0f, 0.0005f, 0.02f);
    mix(b, modes(0.25f, {{1900.0f, 0.3f, 0.05f}, {2700.0f, 0.2f, 0.04f}}), 0.3f);
    return b;
}

// The servo hum the robot makes as it rolls: a low buzz with a slow wobble.
Buffer robotHum() {
    const float loop = 2.0f;
    Buffer b = osc(Wave::Saw, loop, [](float t) { return 110.0f + 3.0f * std::sin(t * 3.14159f); });
    lowPass(b, 600.0f);
    mix(b, osc(Wave::Sine, loop, [](float) { return 220.0f; }), 0.3f);
    return b;
}

// A chirping taunt: a falling and rising sweep of square tones.
Buffer robotTaunt(float base, float bend) {
    const float len = 0.7f;
    Buffer b = osc(Wave::Square, len, [=](float t) {
        return base * (1.0f + bend * std::sin(t * 18.0f)) * (1.0f - 0.3f * t / len);
    });
    lowPass(b, 2500.0f);
    shape(b, [=](float t) { return adsr(t, 0.01f, 0.05f, 0.7f, 0.1f, len - 0.1f); });
    return b;
}

// The explosive trap's short, bright warning.
Buffer trapBeep() {
    const float len = 0.07f;
    Buffer b = osc(Wave::Square, len, [](float) { return 2300.0f; });
    lowPass(b, 5000.0f);
    shape(b, [=](float t) { return adsr(t, 0.002f, 0.01f, 0.8f, 0.01f, len - 0.01f); });
    return b;
}

// The blast: a deep, falling boom, a roar of debris, and the house ringing.
Buffer explosion() {
    Buffer b = thump(45.0f, 2.0f, 0.5f);
    mix(b, burst(2.2f, 4301, 60.0f, 3000.0f, 0.002f, 0.45f), 0.9f);
    mix(b, burst(0.3f, 4302, 1500.0f, 9000.0f, 0.0005f, 0.05f), 0.5f);
    saturate(b, 2.0f);
    return reverb(b, 0.8f, 0.5f, 0.4f, 0.7f);
}

// The crow's peck: two hard knocks of the beak and a shriek.
Buffer crowPeck() {
    Buffer b = click(4401, 2400.0f, 0.02f);
    mix(b, click(4402, 2100.0f, 0.02f), 0.9f, 0.09f);
    Buffer shriek = osc(Wave::Saw, 0.3f, [](float t) { return 700.0f - 500.0f * t; });
    bandPass(shriek, 1600.0f, 3.0f);
    shape(shriek, [](float t) { return adsr(t, 0.01f, 0.05f, 0.6f, 0.1f, 0.2f); });
    mix(b, shriek, 0.8f, 0.15f);
    return b;
}

}  // namespace

SoundRecipes dangerSounds() {
    return {
        {"robot_gun", [] { return finish(robotGun(), 0.9f); }},
        {"bullet_impact", [] { return finish(bulletImpact(), 0.8f); }},
        {"robot_hum", [] { return finishLoop(robotHum(), 0.35f); }},
        {"robot_taunt_1", [] { return finish(robotTaunt(440.0f, 0.2f), 0.6f); }},
        {"robot_taunt_2", [] { return finish(robotTaunt(620.0f, 0.35f), 0.6f); }},
        {"trap_beep", [] { return finish(trapBeep(), 0.6f); }},
        {"explosion", [] { return finish(explosion(), 0.95f); }},
        {"crow_peck", [] { return finish(crowPeck(), 0.8f); }},
    };
}

}  // namespace ag
