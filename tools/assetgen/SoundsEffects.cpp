// Weapons, breakage, water, the heart, stingers, the day's bell, the car,
// the interface's coin and buzzer, and a body falling to the floor.
#include <cmath>

#include "Noise.h"
#include "Recipes.h"
#include "SoundKit.h"

namespace ag {

namespace {

// Three layers start together: a wide noise blast, a 50 Hz thump mixed in above unit gain, and a
// very short bright crack. Saturation follows the mixing so that it squashes them as one sound,
// and comes before the reverb so that the echoes are not distorted as well.
Buffer shotgunFire() {
    Buffer b = burst(0.5f, 701, 40.0f, 5000.0f, 0.0005f, 0.05f);
    mix(b, thump(50.0f, 0.6f, 0.12f), 1.2f);
    mix(b, burst(0.1f, 702, 2000.0f, 10000.0f, 0.0002f, 0.008f), 0.8f);
    saturate(b, 3.0f);
    return reverb(b, 0.85f, 0.4f, 0.5f, 1.4f);
}

// Two strokes 0.38 s apart. The slides begin at 0.08 s and 0.46 s, and each ends in a click and a
// knock 0.09 s later, at 0.17 s and 0.55 s.
Buffer shotgunReload() {
    Buffer b;
    for (int stroke = 0; stroke < 2; ++stroke) {
        float at = 0.08f + 0.38f * static_cast<float>(stroke);
        Buffer slide = noise(0.09f, 711 + stroke);
        bandPass(slide, 2500.0f, 1.5f);
        // Half a sine wave fitted to the slide's 0.09 s: full at 0.045 s and back near zero as the
        // click lands. If the noise length changes, this divisor and the two 0.09 offsets below
        // must change with it.
        shape(slide, [](float t) { return std::sin(3.14159f * t / 0.09f); });
        mix(b, slide, 0.4f, at);
        mix(b, click(712 + stroke, stroke ? 1400.0f : 1100.0f, 0.06f), 1.0f, at + 0.09f);
        mix(b, knock(300.0f, 0.12f, 714 + stroke), 0.5f, at + 0.09f);
    }
    return reverb(b, 0.4f, 0.5f, 0.2f, 0.3f);
}

Buffer crossbowFire() {
    Buffer b = pluck(110.0f, 0.6f, 0.985f, 0.6f, 721);
    // The string is damped before anything else is mixed in, so the knock and the whoosh keep
    // their own envelopes.
    decay(b, 0.0f, 0.15f);
    mix(b, knock(180.0f, 0.3f, 722), 0.8f);
    Buffer whoosh = noise(0.4f, 723);
    // The band's centre falls from 2500 Hz to 900 Hz over the 0.4 s. A whoosh longer than 0.625 s
    // would drive it to zero and below.
    filter(
        whoosh, Biquad::Kind::BandPass, [](float t) { return 2500.0f - 4000.0f * t; }, 1.5f);
    decay(whoosh, 0.02f, 0.1f);
    mix(b, whoosh, 0.5f, 0.02f);
    return reverb(b, 0.4f, 0.5f, 0.2f, 0.3f);
}

Buffer sprayHiss() {
    Buffer b = noise(1.3f, 731);
    highPass(b, 2500.0f);
    filter(
        b, Biquad::Kind::Peak, [](float) { return 6500.0f; }, 1.0f, 6.0f);
    // The release starts at 1.1 s and takes 0.15 s, so it is over before the 1.3 s of noise runs
    // out. The second factor flutters between 0.9 and 1.0 about 14 times a second.
    shape(b, [](float t) { return adsr(t, 0.02f, 0.1f, 0.8f, 0.15f, 1.1f) * (0.95f + 0.05f * std::sin(t * 90.0f)); });
    return b;
}

Buffer glassBreak() {
    Buffer b = burst(0.3f, 741, 1500.0f, 11000.0f, 0.0005f, 0.04f);
    mix(b, thump(120.0f, 0.2f, 0.03f), 0.4f);
    Rng rng(742);
    for (int i = 0; i < 45; ++i) {
        // Squaring the draw crowds the shards towards the start: 0.5 gives 0.15 s, so about half
        // of them fall in the first quarter of the 0.6 s.
        float at = 0.6f * std::pow(rng.unit(), 2.0f), hz = rng.range(2000.0f, 8500.0f);
        Buffer shard = modes(0.3f, {{hz, 1.0f, rng.range(0.03f, 0.15f)}, {hz * rng.range(1.3f, 2.2f), 0.5f, 0.04f}});
        // Later shards are quieter: one at 0.5 s keeps half of its drawn level.
        mix(b, shard, rng.range(0.1f, 0.5f) * (1.0f - at), at);
    }
    return reverb(b, 0.5f, 0.3f, 0.25f, 0.6f);
}

Buffer splash() {
    Buffer b = noise(1.0f, 751);
    // The centre starts at 3900 Hz, is near 1690 Hz after 0.25 s and sinks towards the 400 Hz
    // floor, which keeps the filter from closing altogether.
    filter(
        b, Biquad::Kind::BandPass, [](float t) { return 3500.0f * std::exp(-t * 4.0f) + 400.0f; }, 0.9f);
    decay(b, 0.01f, 0.22f);
    mix(b, thump(70.0f, 0.4f, 0.06f), 0.7f);
    Rng rng(752);
    for (int i = 0; i < 30; ++i) {
        float f0 = rng.range(400.0f, 1500.0f), dur = rng.range(0.02f, 0.06f);
        // The pitch climbs to 3.5 times f0 by the bubble's end, so 400 Hz rises to 1400 Hz
        // whatever the duration.
        Buffer bubble = osc(Wave::Sine, dur, [=](float t) { return f0 * (1.0f + 2.5f * t / dur); });
        decay(bubble, 0.002f, dur * 0.3f);
        // Both values are drawn into locals first because C++ does not fix the order in which a
        // call's arguments are evaluated, and swapped draws would change the sound.
        float level = rng.range(0.1f, 0.3f), at = rng.range(0.05f, 0.9f);
        mix(b, bubble, level, at);
    }
    return reverb(b, 0.4f, 0.4f, 0.2f, 0.3f);
}

// Rotten boards giving way: a crack, splintering, the planks knocking as they
// fall and land on the floor below.
Buffer floorBreak() {
    Buffer b = burst(0.12f, 771, 300.0f, 5000.0f, 0.0005f, 0.03f);
    mix(b, creak(0.5f, 160.0f, 772, -0.5f), 0.6f);
    Rng rng(773);
    for (int i = 0; i < 25; ++i) {
        // The same crowding as the glass but milder: a draw of 0.5 lands at about 0.18 s of the
        // 0.5 s.
        float at = 0.5f * std::pow(rng.unit(), 1.5f), hz = rng.range(600.0f, 3000.0f);
        mix(b, knock(hz, rng.range(0.03f, 0.08f), rng.next()), rng.range(0.15f, 0.5f), at);
    }
    for (int i = 0; i < 4; ++i) {
        // The jitter is smaller than the 0.12 s step, so the landings keep their order: the first
        // falls at 0.90 to 0.95 s, the second at 1.02 to 1.07 s. One shared time keeps each thump
        // and its knock together.
        float at = 0.9f + 0.12f * static_cast<float>(i) + rng.range(0.0f, 0.05f);
        mix(b, thump(rng.range(60.0f, 90.0f), 0.4f, 0.06f), 0.8f, at);
        mix(b, knock(rng.range(150.0f, 260.0f), 0.25f, rng.next()), 0.5f, at);
    }
    return reverb(b, 0.6f, 0.5f, 0.3f, 0.5f);
}

// Meat bursting under a shot: a wet smack and the pieces slapping down.
Buffer meatBurst() {
    Buffer b = noise(0.5f, 781);
    // The band drops quickly, from 2050 Hz to about 490 Hz after 0.25 s, the earliest moment at
    // which a piece can slap down.
    filter(
        b, Biquad::Kind::BandPass, [](float t) { return 1800.0f * std::exp(-t * 8.0f) + 250.0f; }, 1.0f);
    decay(b, 0.002f, 0.09f);
    mix(b, thump(80.0f, 0.3f, 0.05f), 0.8f);
    Rng rng(782);
    for (int i = 0; i < 5; ++i) {
        Buffer slap = noise(0.12f, rng.next());
        lowPass(slap, 1500.0f);
        decay(slap, 0.001f, 0.03f);
        mix(b, slap, rng.range(0.3f, 0.6f), rng.range(0.25f, 0.7f));
    }
    return reverb(b, 0.4f, 0.5f, 0.2f, 0.3f);
}

// Three low layers start at once: the thump for weight, noise below 600 Hz for the contact, and
// two short resonances for the surface that was struck.
Buffer thud() {
    Buffer b = thump(55.0f, 0.7f, 0.12f);
    mix(b, burst(0.3f, 761, 40.0f, 600.0f, 0.001f, 0.05f), 0.8f);
    mix(b, modes(0.5f, {{120.0f, 0.5f, 0.1f}, {190.0f, 0.3f, 0.07f}}), 0.6f);
    return reverb(b, 0.6f, 0.5f, 0.3f, 0.5f);
}

// A body dropping onto boards: the heavy thump of the back, cloth, then an
// arm or the head knocking a moment later.
Buffer bodyFall(uint64_t seed) {
    // The seed drives every random choice here, so the recipes get three different falls by
    // passing 761, 762 and 763: pitch, noise and the delay of the last knock all change.
    Rng rng(seed);
    Buffer b = thump(rng.range(48.0f, 60.0f), 0.6f, 0.09f);
    mix(b, burst(0.25f, rng.next(), 80.0f, 900.0f, 0.002f, 0.05f), 0.9f);
    mix(b, knock(rng.range(180.0f, 240.0f), 0.3f, rng.next()), 0.6f, 0.01f);
    mix(b, knock(rng.range(220.0f, 300.0f), 0.2f, rng.next()), 0.35f, rng.range(0.14f, 0.22f));
    return reverb(b, 0.55f, 0.5f, 0.3f, 0.5f);
}

// The same on gravel: a duller thump and the stones crunching under it.
Buffer bodyFallGravel() {
    Rng rng(771);
    Buffer b = thump(50.0f, 0.5f, 0.07f);
    for (int i = 0; i < 60; ++i) {
        // Half of the 60 grains or so start within the first 0.06 s, under the thump, and the rest
        // thin out up to 0.25 s.
        float at = 0.25f * std::pow(rng.unit(), 2.0f), hz = rng.range(900.0f, 4500.0f);
        mix(b, burst(0.02f, rng.next(), hz * 0.6f, hz * 1.4f, 0.0003f, rng.range(0.001f, 0.004f)),
            rng.range(0.15f, 0.7f), at);
    }
    // Grain bands reach up to 6300 Hz (4500 times 1.4), so this only softens the brightest stones.
    // No reverb follows, and the sound stays dry.
    lowPass(b, 6000.0f);
    return b;
}

// One beat, lub-dub, at 75 a minute; it loops.
Buffer heartbeat() {
    Buffer b;
    for (auto [at, gain] : {std::pair{0.0f, 1.0f}, std::pair{0.26f, 0.7f}}) {
        Buffer beat = thump(45.0f, 0.25f, 0.05f);
        lowPass(beat, 200.0f);
        mix(b, beat, gain, at);
    }
    // The loop length sets the tempo: 60 s / 75 beats = 0.8 s. The second thump ends at 0.51 s,
    // which leaves the rest of the loop as the pause.
    foldLoop(b, 0.8f);
    return b;
}

// A dissonant orchestral hit with a screech over it.
Buffer stingCaught() {
    Buffer b;
    // MIDI notes, chosen to clash: 36 and 37, 61 and 62, and 73 and 74 are semitones apart, while
    // 36 to 42 and 42 to 48 are tritones.
    const float cluster[] = {36, 37, 42, 48, 55, 61, 62, 73, 74};
    for (float note : cluster) {
        // The frequency is worked out once per note and held by value. Each voice sags by 2% a
        // second, 6% by its end.
        Buffer v = osc(Wave::Saw, 3.0f, [hz = midiHz(note)](float t) { return hz * (1.0f - 0.02f * t); });
        lowPass(v, 2500.0f);
        decay(v, 0.008f, 0.9f);
        mix(b, v, 0.25f);
    }
    mix(b, thump(40.0f, 1.5f, 0.4f), 1.5f);
    mix(b, burst(1.0f, 771, 200.0f, 6000.0f, 0.002f, 0.1f), 0.6f);
    saturate(b, 2.0f);
    return reverb(b, 0.9f, 0.4f, 0.5f, 2.0f);
}

Buffer stingJumpscare() {
    Buffer b = burst(0.6f, 781, 500.0f, 9000.0f, 0.0005f, 0.08f);
    for (float note : {86.0f, 87.0f, 91.0f, 92.0f, 98.0f}) {
        Buffer v = osc(Wave::Saw, 1.5f, [hz = midiHz(note)](float t) {
            // A vibrato of 6% either way, a little over six times a second, over a slide that has
            // lost 15% by the end of the 1.5 s.
            return hz * (1.0f + 0.06f * std::sin(t * 40.0f)) * (1.0f - 0.1f * t);
        });
        bandPass(v, 2500.0f, 0.7f);
        decay(v, 0.005f, 0.4f);
        mix(b, v, 0.35f);
    }
    mix(b, thump(45.0f, 0.8f, 0.2f), 1.0f);
    saturate(b, 2.5f);
    return reverb(b, 0.85f, 0.4f, 0.45f, 1.2f);
}

// A deep church bell: its hum, prime, minor third, fifth and nominal.
Buffer bellToll() {
    const float hz = 82.0f;
    // Each row is frequency, level and decay. The decays shorten as the partials rise, from 6.0
    // down to 0.6, so the toll begins bright and darkens to the 41 Hz hum.
    Buffer b = modes(10.0f,
                     {{hz * 0.5f, 0.6f, 6.0f},
                      {hz, 1.0f, 4.5f},
                      {hz * 1.19f, 0.7f, 3.0f},
                      {hz * 1.5f, 0.4f, 2.5f},
                      {hz * 2.0f, 0.8f, 2.0f},
                      {hz * 2.52f, 0.4f, 1.4f},
                      {hz * 2.66f, 0.3f, 1.2f},
                      {hz * 3.01f, 0.3f, 0.9f},
                      {hz * 4.17f, 0.2f, 0.6f}},
                     0.003f);
    mix(b, burst(0.05f, 791, 200.0f, 3000.0f, 0.001f, 0.01f), 0.5f);
    return reverb(b, 0.9f, 0.5f, 0.45f, 2.0f);
}

// One firing of the cylinders: a pop of filtered noise over a low pulse.
Buffer combustion(uint64_t seed, float hz) {
    Buffer b = burst(0.06f, seed, 60.0f, 900.0f, 0.001f, 0.012f);
    // The pulse sits an octave above the firing rate: 25 firings a second give a 50 Hz thump. It
    // lasts 0.08 s, longer than the 0.04 s between such firings, so neighbours overlap into a
    // continuous note.
    mix(b, thump(hz * 2.0f, 0.08f, 0.015f), 0.8f);
    return b;
}

Buffer engineStart() {
    Buffer b;
    Rng rng(801);
    // The starter motor whirring and the engine turning over.
    Buffer motor = osc(Wave::Saw, 1.4f, [](float t) { return 160.0f + 20.0f * std::sin(t * 31.0f); });
    lowPass(motor, 1200.0f);
    shape(motor, [](float t) {
        // The whirr swells five times a second between 0.2 and 1.0 of its level, first peaking at
        // 0.05 s.
        return adsr(t, 0.05f, 0.1f, 0.6f, 0.1f, 1.3f) * (0.6f + 0.4f * std::sin(6.2831853f * 5.0f * t));
    });
    mix(b, motor, 0.3f);
    // Seven weak firings, from 0.05 s to 1.25 s, each on a peak of the motor's swell. Changing one
    // rhythm without the other would pull them apart.
    for (float t = 0.05f; t < 1.3f; t += 0.2f) mix(b, combustion(rng.next(), 20.0f), 0.3f, t);
    // It catches, revs and settles to idle.
    float t = 1.35f;
    while (t < 3.8f) {
        float k = t - 1.35f;
        // The rate climbs from 12 to 42 firings a second in the first 0.5 s, then falls to 25 by k
        // = 1.3 and stays there. The two halves meet at 42, and 25 is the rate of engineLoop, so
        // the idle can follow on. It must stay above zero, as the step below divides by it.
        float rate = k < 0.5f ? 12.0f + 60.0f * k : 42.0f - 17.0f * std::min(1.0f, (k - 0.5f) / 0.8f);
        float level = rng.range(0.7f, 1.0f);
        mix(b, combustion(rng.next(), rate), level, t);
        t += 1.0f / rate;
    }
    return reverb(b, 0.6f, 0.5f, 0.25f, 0.5f);
}

// Idle: exactly 50 firings in two seconds, so it loops cleanly.
Buffer engineLoop() {
    Buffer b;
    Rng rng(811);
    for (int i = 0; i < 50; ++i) {
        float level = rng.range(0.75f, 1.0f);
        mix(b, combustion(rng.next(), 25.0f), level, static_cast<float>(i) * 0.04f);
    }
    // The rumble is longer than the 2.0 s loop, so there is no gap in it at the seam.
    Buffer rumble = noise(2.2f, 812);
    lowPass(rumble, 120.0f);
    mix(b, rumble, 0.5f);
    // The reverb has to come before the fold: its tail runs past 2.0 s and must be there for
    // foldLoop to work on.
    Buffer wet = reverb(b, 0.5f, 0.5f, 0.2f, 0.4f);
    foldLoop(wet, 2.0f);
    return wet;
}

Buffer carCrash() {
    Buffer b = thump(40.0f, 1.0f, 0.25f);
    mix(b, burst(1.2f, 821, 80.0f, 8000.0f, 0.001f, 0.25f), 1.0f);
    Rng rng(822);
    for (int i = 0; i < 25; ++i) {  // metal buckling
        float hz = rng.range(200.0f, 3000.0f), at = rng.range(0.0f, 0.4f);
        float tau = rng.range(0.1f, 0.4f), level = rng.range(0.1f, 0.3f);
        mix(b, modes(0.8f, {{hz, 1.0f, tau}, {hz * 1.37f, 0.5f, 0.2f}}), level, at);
    }
    // The whole glass sound is reused with its own reverb, and starts 0.08 s in so that the impact
    // is heard first.
    mix(b, glassBreak(), 0.6f, 0.08f);
    saturate(b, 2.0f);
    return reverb(b, 0.7f, 0.5f, 0.35f, 0.8f);
}

// Two notes five semitones apart, the higher 0.08 s later and ringing longer. Each has a quieter
// partial an octave up.
Buffer coin() {
    Buffer b = modes(0.6f, {{midiHz(83), 1.0f, 0.2f}, {midiHz(83) * 2.0f, 0.3f, 0.1f}});
    mix(b, modes(0.6f, {{midiHz(88), 1.0f, 0.3f}, {midiHz(88) * 2.0f, 0.3f, 0.15f}}), 1.0f, 0.08f);
    return b;
}

// The two square tones lie about a semitone apart and beat 6.5 times a second, which gives the
// buzz its roughness.
Buffer failBuzz() {
    Buffer b = osc(Wave::Square, 0.5f, [](float) { return 110.0f; });
    mix(b, osc(Wave::Square, 0.5f, [](float) { return 116.5f; }), 1.0f);
    lowPass(b, 1800.0f);
    shape(b, [](float t) { return adsr(t, 0.005f, 0.05f, 0.8f, 0.05f, 0.45f); });
    return b;
}

}  // namespace

// Each entry pairs a name with a function that builds its sound when called, so making the list
// renders nothing. The heartbeat and the engine idle go through finishLoop because they were
// folded to repeat; the one-shot sounds use finish.
SoundRecipes effectSounds() {
    return {
        {"shotgun_fire", [] { return finish(shotgunFire(), 0.95f); }},
        {"shotgun_reload", [] { return finish(shotgunReload(), 0.8f); }},
        {"crossbow_fire", [] { return finish(crossbowFire(), 0.85f); }},
        {"spray_hiss", [] { return finish(sprayHiss(), 0.6f); }},
        {"glass_break", [] { return finish(glassBreak(), 0.85f); }},
        {"splash", [] { return finish(splash(), 0.85f); }},
        {"thud", [] { return finish(thud(), 0.9f); }},
        {"floor_break", [] { return finish(floorBreak(), 0.95f); }},
        {"meat_burst", [] { return finish(meatBurst(), 0.9f); }},
        {"body_fall_1", [] { return finish(bodyFall(761), 0.9f); }},
        {"body_fall_2", [] { return finish(bodyFall(762), 0.9f); }},
        {"body_fall_3", [] { return finish(bodyFall(763), 0.9f); }},
        {"body_fall_gravel", [] { return finish(bodyFallGravel(), 0.9f); }},
        {"heartbeat", [] { return finishLoop(heartbeat(), 0.9f); }},
        {"sting_caught", [] { return finish(stingCaught(), 0.95f); }},
        {"sting_jumpscare", [] { return finish(stingJumpscare(), 0.95f); }},
        {"day_caption", [] { return finish(bellToll(), 0.9f); }},
        {"car_engine_start", [] { return finish(engineStart(), 0.85f); }},
        {"car_engine_loop", [] { return finishLoop(engineLoop(), 0.8f); }},
        {"car_crash", [] { return finish(carCrash(), 0.95f); }},
        {"coin", [] { return finish(coin(), 0.7f); }},
        {"fail_buzz", [] { return finish(failBuzz(), 0.6f); }},
    };
}

}  // namespace ag
