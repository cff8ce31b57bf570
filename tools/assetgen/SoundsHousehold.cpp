// Doors, drawers, locks, things picked up and dropped, creaking boards,
// switches and the grandfather clock.
#include <cmath>

#include "Noise.h"
#include "Recipes.h"
#include "SoundKit.h"

namespace ag {

namespace {

// Shared reverb for the household sounds, with two of its settings fixed so that callers choose
// only size and wetness. It returns a new buffer and leaves its input alone, and is applied last
// so that all layers sit in the same space.
Buffer room(const Buffer& b, float size = 0.5f, float wet = 0.3f) { return reverb(b, size, 0.5f, wet, 0.4f); }

// The latch: the handle turning and the tongue snapping back.
Buffer latch(uint64_t seed) {
    Buffer b = click(seed, 2200.0f, 0.02f);
    // The second click and the knock share 0.07 s, so they are heard as one snap.
    mix(b, click(seed + 1, 1700.0f, 0.03f), 0.8f, 0.07f);
    mix(b, knock(300.0f, 0.1f, seed + 2), 0.3f, 0.07f);
    return b;
}

Buffer doorOpen() {
    Buffer b = latch(11);
    // The creak waits until 0.12 s, after the latch has snapped at 0.07 s: the door can't move
    // before it is free.
    mix(b, creak(1.3f, 110.0f, 12, -0.35f), 0.5f, 0.12f);
    Buffer air = noise(1.4f, 13);
    lowPass(air, 400.0f);
    shape(air, [](float t) { return adsr(t, 0.4f, 0.2f, 0.6f, 0.5f, 0.9f); });
    mix(b, air, 0.15f, 0.1f);
    return room(b);
}

Buffer doorClose() {
    Buffer b = noise(0.3f, 21);
    lowPass(b, 500.0f);
    // The rush of air swells for 0.25 s and peaks just as the thump and the knock land. The latch
    // follows at 0.27 s, so its own snap comes at 0.34 s. Moving the impact means moving all of
    // these.
    shape(b, [](float t) { return adsr(t, 0.25f, 0.02f, 0.5f, 0.05f, 0.25f); });
    mix(b, thump(65.0f, 0.5f, 0.07f), 1.0f, 0.25f);
    mix(b, knock(140.0f, 0.4f, 22), 0.8f, 0.25f);
    mix(b, latch(23), 0.5f, 0.27f);
    return room(b, 0.6f, 0.35f);
}

Buffer lockedRattle() {
    Rng rng(31);
    Buffer b;
    float t = 0.0f;
    for (int i = 0; i < 6; ++i) {
        // All random values are drawn into locals, one statement after another, so that their
        // order doesn't depend on how the compiler evaluates the arguments of the calls below.
        uint64_t clickSeed = rng.next(), knockSeed = rng.next();
        float clickHz = rng.range(1500.0f, 2400.0f), knockHz = rng.range(180.0f, 260.0f);
        float clickLevel = rng.range(0.5f, 1.0f), knockLevel = rng.range(0.4f, 0.7f);
        mix(b, click(clickSeed, clickHz, 0.02f), clickLevel, t);
        mix(b, knock(knockHz, 0.12f, knockSeed), knockLevel, t + 0.01f);
        // Uneven gaps keep it from sounding mechanical. The sixth rattle starts somewhere between
        // 0.40 s and 0.80 s.
        t += rng.range(0.08f, 0.16f);
    }
    return room(b);
}

// Wood sliding in wood: rough friction noise, then the stop.
Buffer drawerSlide(float seconds, uint64_t seed, bool closing) {
    Buffer b = noise(seconds, seed);
    bandPass(b, 900.0f, 0.8f);
    shape(b, [=](float t) {
        // Smooth noise read at 40 steps a second varies the loudness, like wood catching and
        // slipping. It depends only on t and the seed, so a given drawer sounds the same each
        // time.
        float rough = 0.6f + 0.4f * valueNoise(t * 40.0f, 0.0f, 1 << 16, 1, static_cast<uint32_t>(seed));
        return rough * adsr(t, 0.05f, 0.1f, 0.8f, 0.05f, seconds - 0.05f);
    });
    // Closing ends in a low thump at 1.2, opening in a lighter knock at 0.5.
    Buffer hit = closing ? thump(90.0f, 0.3f, 0.05f) : knock(250.0f, 0.2f, seed + 1);
    mix(hit, knock(200.0f, 0.25f, seed + 2), 0.6f);
    // The stop lands 0.02 s before the slide's end, inside its 0.05 s fade, so no gap opens
    // between them. For the 0.3 s closing drawer that is 0.28 s, with the rattles following at
    // 0.30 to 0.36 s.
    mix(b, hit, closing ? 1.2f : 0.5f, seconds - 0.02f);
    // Whatever is inside rattles.
    Rng rng(seed + 3);
    for (int i = 0; i < 4; ++i) {
        uint64_t s = rng.next();
        float hz = rng.range(1200.0f, 3000.0f), at = seconds + rng.range(0.0f, 0.06f);
        mix(b, click(s, hz, 0.01f), 0.15f, at);
    }
    return room(b, 0.4f, 0.25f);
}

// The kitchen sash pushed up in its frame and let down again behind the
// one who climbed through.
Buffer windowSlide() {
    Buffer b;
    for (int stroke = 0; stroke < 2; ++stroke) {
        // The strokes start at 0 s and 1.3 s and last 0.45 s each, which leaves about 0.85 s of
        // quiet for the climb.
        float at = 1.3f * static_cast<float>(stroke), seconds = 0.45f;
        Buffer slide = noise(seconds, 151 + stroke);
        bandPass(slide, stroke ? 1300.0f : 1600.0f, 1.2f);
        shape(slide, [=](float t) {
            float rough = 0.6f + 0.4f * valueNoise(t * 30.0f, 0.0f, 1 << 16, 1, 153 + stroke);
            return rough * adsr(t, 0.04f, 0.1f, 0.8f, 0.05f, seconds - 0.05f);
        });
        mix(b, slide, 0.8f, at);
        // The sash stops at 0.42 s going up and at 1.72 s coming down. The second stop is lower
        // and twice as loud, as the frame drops onto the sill.
        mix(b, knock(stroke ? 180.0f : 260.0f, 0.25f, 155 + stroke), stroke ? 1.0f : 0.5f, at + seconds - 0.03f);
    }
    return room(b, 0.45f, 0.25f);
}

// Two clicks 0.18 s apart, with the spring ringing from the second and the bolt's knock just
// behind it. codeBeep reuses the whole sound.
Buffer lockOpen() {
    Buffer b = click(41, 2600.0f, 0.05f);
    mix(b, click(42, 1900.0f, 0.08f), 1.0f, 0.18f);
    mix(b, modes(0.4f, {{3100.0f, 0.3f, 0.12f}, {4700.0f, 0.2f, 0.08f}}), 0.6f, 0.18f);  // the spring
    mix(b, knock(400.0f, 0.15f, 43), 0.4f, 0.2f);
    return room(b, 0.4f, 0.2f);
}

// The puzzles of the house: a screw turned out, a wire cut, the digital
// padlock's accepting beeps, a spark, and the loops of pouring fuel and of
// the well's winch.
Buffer screwTurn() {
    Buffer b;
    // Five clicks 0.09 s apart, rising from 2100 Hz to 2700 Hz. The last starts at 0.36 s, within
    // the 0.45 s creak that ties them together.
    for (int i = 0; i < 5; ++i) mix(b, click(60 + i, 2100.0f + 150.0f * i, 0.03f), 0.6f, 0.09f * i);
    mix(b, creak(0.45f, 320.0f, 66, 0.2f), 0.3f);
    return room(b, 0.3f, 0.15f);
}

Buffer wireCut() {
    Buffer b = click(71, 3400.0f, 0.06f);
    mix(b, burst(0.08f, 72, 2000.0f, 7000.0f, 0.001f, 0.02f), 0.7f);
    mix(b, knock(600.0f, 0.1f, 73), 0.4f, 0.02f);
    return room(b, 0.3f, 0.15f);
}

Buffer codeBeep() {
    Buffer b;
    for (int i = 0; i < 2; ++i) {
        // The tone goes from 1320 Hz to 1760 Hz, a fourth up, which sounds like a yes.
        Buffer tone = osc(Wave::Sine, 0.09f, [i](float) { return i ? 1760.0f : 1320.0f; });
        decay(tone, 0.003f, 0.06f);
        mix(b, tone, 0.8f, 0.12f * i);
    }
    // The lock opens after both beeps have ended at 0.21 s. It brings its own reverb, so none is
    // added to the beeps.
    mix(b, lockOpen(), 0.6f, 0.3f);
    return b;
}

Buffer electricZap() {
    Buffer b = burst(0.5f, 81, 1500.0f, 9000.0f, 0.002f, 0.15f);
    mix(b, osc(Wave::Square, 0.4f, [](float t) { return 100.0f + 20.0f * t; }), 0.2f);
    return b;
}

Buffer fuelPour() {
    // loopBed hands over a length and an index for each piece. The index changes the seed, so the
    // pieces differ, and the decay is as long as the piece, so the pouring doesn't break into
    // separate splashes.
    return loopBed(2.0f, 0.4f, [](float, float seconds, int index) {
        return burst(seconds, 90 + uint64_t(index), 300.0f, 1800.0f, 0.05f, seconds);
    });
}

Buffer winchCrank() {
    return loopBed(1.2f, 0.3f, [](float, float seconds, int index) {
        // The pitch steps through 180, 200 and 220 Hz as the index grows, then starts again, so
        // the turns of the winch are uneven. A click opens each piece.
        Buffer b = creak(seconds, 180.0f + 20.0f * (index % 3), 95 + uint64_t(index), 0.3f);
        mix(b, click(120 + uint64_t(index), 1500.0f, 0.02f), 0.3f);
        return b;
    });
}

Buffer keyJingle() {
    Rng rng(51);
    Buffer b;
    for (int i = 0; i < 9; ++i) {
        float hz = rng.range(2800.0f, 5500.0f);
        float level = rng.range(0.3f, 0.8f), at = rng.range(0.0f, 0.25f);
        // The partials at 1.41 and 2.3 times the base are not whole multiples, which makes each
        // key sound like metal rather than a musical note.
        mix(b, modes(0.3f, {{hz, 1.0f, 0.1f}, {hz * 1.41f, 0.5f, 0.06f}, {hz * 2.3f, 0.3f, 0.04f}}), level, at);
    }
    return room(b, 0.3f, 0.15f);
}

Buffer itemPickup() {
    Buffer b = noise(0.25f, 61);
    bandPass(b, 1200.0f, 0.7f);
    // A single swell over the 0.25 s. The clamp holds the angle at half a turn, as beyond it the
    // sine would go negative and flip the signal.
    shape(b, [](float t) { return std::sin(3.14159f * std::min(t / 0.25f, 1.0f)); });
    mix(b, knock(500.0f, 0.1f, 62), 0.3f, 0.18f);
    return b;
}

Buffer dropOnWood() {
    Buffer b = thump(100.0f, 0.3f, 0.04f);
    mix(b, knock(230.0f, 0.4f, 71), 1.0f);
    // The bounces come closer together, 0.16 s and then 0.09 s apart, while they grow weaker and
    // higher in pitch, as those of a settling object do.
    mix(b, knock(260.0f, 0.25f, 72), 0.4f, 0.16f);  // a little bounce
    mix(b, knock(280.0f, 0.15f, 73), 0.15f, 0.25f);
    return room(b);
}

Buffer dropSoft() {
    Buffer b = thump(80.0f, 0.3f, 0.05f);
    mix(b, burst(0.2f, 81, 60.0f, 400.0f, 0.002f, 0.04f), 0.8f);
    return room(b, 0.3f, 0.2f);
}

Buffer bedCreak() {
    Buffer b = creak(0.7f, 140.0f, 91, 0.4f);
    // The springs: a few wobbling metal partials.
    Rng rng(92);
    for (int i = 0; i < 4; ++i) {
        float hz = rng.range(300.0f, 900.0f);
        // Each spring wavers by 3% about six times a second.
        Buffer spring = osc(Wave::Sine, 0.8f, [=](float t) { return hz * (1.0f + 0.03f * std::sin(t * 37.0f)); });
        decay(spring, 0.01f, 0.2f);
        mix(b, spring, 0.12f, rng.range(0.0f, 0.2f));
    }
    mix(b, thump(70.0f, 0.3f, 0.05f), 0.5f);
    return room(b, 0.4f, 0.2f);
}

Buffer switchClick() {
    Buffer b = click(101, 1800.0f, 0.01f);
    mix(b, knock(900.0f, 0.05f, 102), 0.5f);
    mix(b, click(103, 2400.0f, 0.01f), 0.7f, 0.04f);
    return b;
}

Buffer buttonClick() {
    // The pitch drops from 1500 Hz to 1260 Hz in 0.06 s, too fast to hear as a slide.
    Buffer b = osc(Wave::Sine, 0.06f, [](float t) { return 1500.0f - 4000.0f * t; });
    decay(b, 0.001f, 0.012f);
    mix(b, click(111, 3000.0f, 0.005f), 0.4f);
    return b;
}

Buffer clockTick() {
    Buffer b = click(121, 3200.0f, 0.02f);
    mix(b, knock(700.0f, 0.15f, 122), 0.6f);
    return room(b, 0.5f, 0.3f);
}

// A clock bell: partials a little out of harmonic line.
Buffer chimeBell(float hz, float seconds) {
    return modes(seconds,
                 {{hz, 1.0f, 1.6f}, {hz * 2.0f, 0.5f, 1.0f}, {hz * 2.76f, 0.35f, 0.6f}, {hz * 5.4f, 0.2f, 0.3f}},
                 0.002f);
}

Buffer clockChime() {
    // A four-note phrase, then the hour struck three times on a lower bell.
    Buffer b;
    const float phrase[] = {71, 67, 69, 62};
    // The notes start 0.6 s apart, the last at 1.8 s. Each rings for 2.5 s, so the phrase is still
    // fading when the hour begins.
    for (int i = 0; i < 4; ++i) mix(b, chimeBell(midiHz(phrase[i]), 2.5f), 0.5f, 0.6f * static_cast<float>(i));
    // Strikes at 3.0, 4.5 and 6.0 s, an octave below the phrase's last note. Each bell overlaps
    // the next, and the last ends at 9.0 s before the reverb's tail.
    for (int i = 0; i < 3; ++i) mix(b, chimeBell(midiHz(50), 3.0f), 0.8f, 3.0f + 1.5f * static_cast<float>(i));
    return reverb(b, 0.7f, 0.4f, 0.4f, 1.0f);
}

}  // namespace

SoundRecipes householdSounds() {
    SoundRecipes r{
        {"door_open", [] { return finish(doorOpen(), 0.85f); }},
        {"door_close", [] { return finish(doorClose(), 0.9f); }},
        {"door_locked_rattle", [] { return finish(lockedRattle(), 0.85f); }},
        {"drawer_open", [] { return finish(drawerSlide(0.5f, 131, false), 0.8f); }},
        {"drawer_close", [] { return finish(drawerSlide(0.3f, 132, true), 0.85f); }},
        {"window_slide", [] { return finish(windowSlide(), 0.75f); }},
        {"lock_open", [] { return finish(lockOpen(), 0.8f); }},
        {"key_pickup", [] { return finish(keyJingle(), 0.7f); }},
        {"item_pickup", [] { return finish(itemPickup(), 0.6f); }},
        {"item_drop_wood", [] { return finish(dropOnWood(), 0.9f); }},
        {"item_drop_soft", [] { return finish(dropSoft(), 0.8f); }},
        {"bed_creak", [] { return finish(bedCreak(), 0.8f); }},
        {"switch_click", [] { return finish(switchClick(), 0.7f); }},
        {"button_click", [] { return finish(buttonClick(), 0.6f); }},
        {"clock_tick", [] { return finish(clockTick(), 0.6f); }},
        {"clock_chime", [] { return finish(clockChime(), 0.8f); }},
        {"screw_turn", [] { return finish(screwTurn(), 0.7f); }},
        {"wire_cut", [] { return finish(wireCut(), 0.8f); }},
        {"code_beep", [] { return finish(codeBeep(), 0.7f); }},
        {"electric_zap", [] { return finish(electricZap(), 0.7f); }},
        {"fuel_pour", [] { return finishLoop(fuelPour(), 0.5f); }},
        {"winch_crank", [] { return finishLoop(winchCrank(), 0.6f); }},
    };
    // Three arrays read in step: creak_1 is 90 Hz for 1.2 s with a bend of -0.3. A further creak
    // needs a value in each of them and a higher loop limit.
    const float pitch[] = {90.0f, 130.0f, 70.0f}, length[] = {1.2f, 0.8f, 1.8f}, bend[] = {-0.3f, 0.4f, -0.2f};
    for (int i = 0; i < 3; ++i) {
        float p = pitch[i], l = length[i], b = bend[i];
        uint64_t seed = 140 + static_cast<uint64_t>(i);
        // The values are captured by copy because the recipe runs after this function has
        // returned, when references to the loop's locals would be dead.
        r.push_back(
            {"creak_" + std::to_string(i + 1), [=] { return finish(room(creak(l, p, seed, b), 0.6f, 0.35f), 0.8f); }});
    }
    return r;
}

}  // namespace ag
