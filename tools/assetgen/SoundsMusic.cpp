// The music: slow dark loops for each area, the title theme, and four chase
// loops. Each is a whole number of bars long and loops without a seam.
#include <cmath>

#include "Instruments.h"
#include "Noise.h"
#include "Recipes.h"

namespace ag {

namespace {

// Scale degrees (semitones above the root) of the natural minor.
const int kMinor[] = {0, 2, 3, 5, 7, 8, 10};

// The MIDI note `degree` steps (0 and up) above the root of a minor scale.
float minorNote(int root, int degree) { return static_cast<float>(root + 12 * (degree / 7) + kMinor[degree % 7]); }

// Sustained chords under everything, each overlapping into the next.
void chordPads(Track& t, const std::vector<std::vector<float>>& chords, float each, float gain, float brightness,
               uint64_t seed) {
    // Neither loop runs for an empty list or an empty chord, so both simply add nothing. The pad
    // seed grows by 10 per chord and 1 per note, which keeps seeds distinct while a chord has at
    // most ten notes.
    for (size_t c = 0; c < chords.size(); ++c)
        for (size_t n = 0; n < chords[c].size(); ++n) {
            // Spreads the notes from left to right: four notes land at -0.5, -0.17, 0.17 and 0.5.
            // The max keeps a one-note chord from dividing by zero; that single note sits at -0.5.
            float pan = -0.5f + static_cast<float>(n) / std::max<size_t>(1, chords[c].size() - 1);
            // With each = 8, chord 1 is asked for from 7.5 s to 18 s while chord 0 lasts until 10
            // s, a 2.5 s crossfade. The first chord starts at -0.5 s and the last runs past the
            // end, so the loop depends on the track taking both.
            t.add(pad(midiHz(chords[c][n]), each + 2.5f, brightness, seed + c * 10 + n),
                  each * static_cast<float>(c) - 0.5f, gain, pan);
        }
}

// A sparse, wandering piano line over chord roots, chosen by a seeded walk.
void sparsePiano(Track& t, int root, int bars, float beat, float density, uint64_t seed) {
    Rng rng(seed);
    // Degree 7 is the root one octave up, so the walk begins near the middle of its range.
    int degree = 7;
    for (int b = 0; b < bars * 4; ++b) {
        // A skipped beat uses one random draw and leaves the degree where it was. Changing the
        // density therefore changes every later note of the line, not just how many there are.
        if (!rng.chance(density)) continue;
        // Moves at most two scale steps at a time. The clamp keeps the degree from 4 to 13, which
        // for root 62 means notes 69 to 84, and never lets minorNote see a negative degree.
        degree = std::clamp(degree + rng.below(5) - 2, 4, 13);
        float at = (static_cast<float>(b) + (rng.chance(0.3f) ? 0.5f : 0.0f)) * beat;
        // Drawn into locals so that velocity comes before pan. Two draws among the arguments of
        // one call would have no fixed order, and the same seed could then give different music.
        float velocity = rng.range(0.35f, 0.7f), pan = rng.range(-0.4f, 0.4f);
        t.add(piano(midiHz(minorNote(root, degree)), 4.0f, velocity), at, 0.35f, pan);
    }
}

Sound musicHouse() {
    // D minor, 60 a minute, eight bars.
    Track t(32.0f);
    // Four chords of 8 s fill the 32 s track, two bars each. The last one holds note 49, a C sharp
    // outside the natural minor, which pulls back to D minor as the loop restarts.
    chordPads(t, {{38, 45, 50, 53}, {34, 46, 50, 53}, {31, 43, 50, 55}, {33, 45, 49, 52}}, 8.0f, 0.12f, 3.0f, 1001);
    sparsePiano(t, 62, 8, 1.0f, 0.45f, 1002);
    // The low root and the fifth above it mark the start of each half of the loop.
    for (float at : {0.0f, 16.0f}) {
        t.add(piano(midiHz(26), 6.0f, 0.8f), at, 0.5f, -0.2f);
        t.add(piano(midiHz(33), 6.0f, 0.6f), at, 0.35f, 0.2f);
    }
    return t.finish(0.85f, 0.5f, 0.8f);
}

Sound musicAttic() {
    // A broken music box playing a lullaby in A minor over a thin, high pad.
    Track t(32.0f);
    // One note per second, 32 entries for 32 s. A 0 is a rest, and the three at the end leave a
    // pause before the tune comes round again.
    const float tune[] = {76, 81, 84, 83, 81, 76, 77, 76, 74, 72, 71, 69, 71, 72, 74, 76,
                          81, 84, 88, 86, 84, 83, 81, 83, 84, 83, 81, 80, 81, 0,  0,  0};
    Rng rng(1101);
    for (int i = 0; i < 32; ++i) {
        if (tune[i] == 0) continue;
        // Up to a quarter of a semitone off either way, and up to 0.06 s late but never early, so
        // a note cannot fall before the start of the track.
        float detune = rng.range(-0.25f, 0.25f), drag = rng.range(0.0f, 0.06f);  // worn teeth, uneven spring
        t.add(musicBox(midiHz(tune[i] + detune), 2.5f), static_cast<float>(i) + drag, 0.35f, rng.range(-0.3f, 0.3f));
    }
    chordPads(t, {{69, 76}, {65, 72}, {67, 74}, {64, 71}}, 8.0f, 0.05f, 2.0f, 1102);
    chordPads(t, {{33}, {29}, {31}, {28}}, 8.0f, 0.12f, 2.5f, 1103);
    return t.finish(0.8f, 0.55f, 0.75f);
}

Sound musicCellar() {
    // Low clusters, scraped metal and a slow distant pulse.
    Track t(32.0f);
    // Each chord holds two notes a semitone apart, such as 24 and 25, whose beating makes the
    // unease.
    chordPads(t, {{24, 25, 31}, {24, 30, 31}, {23, 24, 30}, {24, 25, 31}}, 8.0f, 0.2f, 2.0f, 1201);
    Rng rng(1202);
    for (int i = 0; i < 8; ++i) {
        Buffer scrape = noise(3.0f, rng.next());
        float hz = rng.range(700.0f, 2200.0f);
        bandPass(scrape, hz, 25.0f);
        Buffer second = noise(3.0f, rng.next());
        // The second band sits at 1.47 times the first, for example 1000 and 1470 Hz. A ratio that
        // is not a whole number sounds like struck metal rather than a musical note.
        bandPass(second, hz * 1.47f, 30.0f);
        mix(scrape, second, 0.7f);
        // The half sine spans the 3 s of the scrape, so it begins and ends at silence without a
        // click. The second factor flutters the level between 0.2 and 1.
        shape(scrape, [](float x) { return std::sin(3.14159f * x / 3.0f) * (0.6f + 0.4f * std::sin(x * 9.0f)); });
        // One scrape per 4 s slot, up to 2 s late. The last can start near 30 s and so sound past
        // the 32 s mark.
        float at = static_cast<float>(i) * 4.0f + rng.range(0.0f, 2.0f);
        t.add(scrape, at, 1.2f, rng.range(-0.8f, 0.8f));
    }
    for (int i = 0; i < 8; ++i) t.add(tom(48.0f), static_cast<float>(i) * 4.0f, 0.5f);
    return t.finish(0.9f, 0.55f, 0.8f);
}

Sound musicOutside() {
    // E minor under the night sky: a wide pad, slow plucked notes, a far bell.
    Track t(32.0f);
    chordPads(t, {{40, 52, 55, 59}, {36, 52, 55, 60}, {33, 52, 57, 60}, {35, 51, 54, 59}}, 8.0f, 0.1f, 2.5f, 1301);
    Rng rng(1302);
    // Semitones above the bar's root: root, fifth, octave, minor third and fifth above that, then
    // back down.
    const float arp[] = {0, 7, 12, 15, 19, 15, 12, 7};
    const float roots[] = {64, 60, 57, 59};
    for (int bar = 0; bar < 8; ++bar)
        for (int k = 0; k < 8; ++k) {
            if (!rng.chance(0.6f)) continue;
            // Each root lasts two bars, in step with the 8 s pads, and the four entries cover
            // exactly eight bars. Bar 5 with k = 3 gives 57 + 15 = 72, at 21.5 s.
            float note = roots[bar / 2] + arp[k];
            Buffer p = pluck(midiHz(note), 2.0f, 0.996f, 0.5f, rng.next());
            t.add(p, static_cast<float>(bar) * 4.0f + static_cast<float>(k) * 0.5f, 0.2f, rng.range(-0.6f, 0.6f));
        }
    // The partials are close to a low E, its octave, G and B, so the bell agrees with the E minor
    // pad.
    for (float at : {0.0f, 16.0f})
        t.add(modes(8.0f, {{82.0f, 1.0f, 4.0f}, {164.0f, 0.6f, 2.5f}, {196.0f, 0.4f, 2.0f}, {247.0f, 0.3f, 1.5f}}), at,
              0.3f, 0.3f);
    return t.finish(0.85f, 0.5f, 0.75f);
}

Sound menuMusic() {
    // The title theme: A minor piano at 60 a minute, arpeggios and a melody.
    Track t(32.0f);
    const float chords[][4] = {{45, 52, 57, 60}, {41, 48, 53, 57}, {48, 55, 60, 64}, {40, 47, 52, 56}};
    for (int bar = 0; bar < 8; ++bar) {
        const float* c = chords[bar % 4];
        // Eighth notes half a second apart: the chord once, then again an octave higher. The first
        // bar plays 45, 52, 57, 60, 57, 64, 69, 72.
        for (int k = 0; k < 8; ++k)
            t.add(piano(midiHz(c[k % 4] + (k >= 4 ? 12.0f : 0.0f)), 3.0f, 0.35f),
                  static_cast<float>(bar) * 4.0f + static_cast<float>(k) * 0.5f, 0.25f, -0.3f);
    }
    // Pairs of MIDI note and start time in seconds. The last note starts at 28 s and is asked for
    // 4 s, which reaches the end of the track.
    const float melody[][2] = {{76, 0},  {74, 1.5f}, {72, 2},  {71, 3},     {72, 4},  {69, 6},     {65, 8},  {67, 9.5f},
                               {69, 10}, {72, 11},   {71, 12}, {68, 14},    {76, 16}, {77, 17.5f}, {76, 18}, {74, 19},
                               {72, 20}, {69, 22},   {72, 24}, {71, 25.5f}, {69, 26}, {68, 27},    {69, 28}};
    for (auto& m : melody) t.add(piano(midiHz(m[0]), 4.0f, 0.6f), m[1], 0.45f, 0.25f);
    chordPads(t, {{45, 57}, {41, 53}, {48, 55}, {40, 52}, {45, 57}, {41, 53}, {48, 55}, {40, 52}}, 4.0f, 0.06f, 2.0f,
              1401);
    return t.finish(0.8f, 0.45f, 0.8f);
}

// The shared frame of a chase: tempo, bars and the chord root of each bar.
struct Chase {
    float bpm;
    int bars;
    std::vector<int> roots;  // MIDI notes, one per bar, repeating
    float beat() const { return 60.0f / bpm; }
    // Four beats to the bar. At 150 a minute a beat is 0.4 s, so 12 bars take 19.2 s. Tracks are
    // created with this length, so changing the tempo or bar count resizes the loop as well.
    float seconds() const { return beat() * 4.0f * static_cast<float>(bars); }
    // Wraps round when there are more bars than roots: with 12 bars and 8 roots, bars 8 to 11
    // reuse the first four. The list needs at least one entry, as the remainder is taken by its
    // size.
    float root(int bar) const { return static_cast<float>(roots[static_cast<size_t>(bar) % roots.size()]); }
};

// Sixteenth notes on the bass with the 3-3-2 accents of a racing pulse.
void pulseBass(Track& t, const Chase& c, float gain) {
    // The accents fall on steps 0, 3, 6, 8, 11 and 14, which is 3-3-2 played twice.
    const bool accent[16] = {1, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1, 0, 0, 1, 0};
    float step = c.beat() / 4.0f;
    for (int bar = 0; bar < c.bars; ++bar)
        for (int s = 0; s < 16; ++s) {
            float at = (static_cast<float>(bar) * 16.0f + static_cast<float>(s)) * step;
            // The last accent of the bar jumps an octave to push into the next one.
            float note = c.root(bar) + (s == 14 ? 12.0f : 0.0f);
            t.add(bassPulse(midiHz(note), step * 0.9f, accent[s] ? 1.0f : 0.4f), at, gain * (accent[s] ? 1.0f : 0.6f));
        }
}

// Kicks fall on all four beats or only the first and third, snares on the second and fourth, and
// hats twice a beat with the off-beat softer. Each snare and hat takes a fresh seed, so repeated
// hits are not identical copies.
void drums(Track& t, const Chase& c, bool fourOnFloor, uint64_t seed) {
    Rng rng(seed);
    for (int bar = 0; bar < c.bars; ++bar) {
        float b0 = static_cast<float>(bar) * 4.0f * c.beat();
        for (int beat = 0; beat < 4; ++beat) {
            float at = b0 + static_cast<float>(beat) * c.beat();
            if (fourOnFloor || beat % 2 == 0) t.add(kick(), at, 0.8f);
            if (beat % 2 == 1) t.add(snare(rng.next()), at, 0.35f, 0.1f);
            for (int h = 0; h < 2; ++h)
                t.add(hat(rng.next(), 0.05f), at + static_cast<float>(h) * c.beat() * 0.5f, h ? 0.12f : 0.2f, 0.4f);
        }
        // Four toms in sixteenths over the last beat of every fourth bar, falling from 110 to 65
        // Hz while moving left to right. With a bar count divisible by four, one of these fills
        // leads back into the loop's start.
        if (bar % 4 == 3)  // a fill into the next phrase
            for (int k = 0; k < 4; ++k)
                t.add(tom(110.0f - 15.0f * static_cast<float>(k)),
                      b0 + (3.0f + 0.25f * static_cast<float>(k)) * c.beat(), 0.5f,
                      -0.3f + 0.2f * static_cast<float>(k));
    }
}

Sound chaseDefault() {
    Chase c{150.0f, 12, {38, 38, 34, 36, 38, 38, 34, 33}};
    Track t(c.seconds());
    pulseBass(t, c, 0.5f);
    drums(t, c, false, 1501);
    // Tremolo strings climbing a semitone every two bars.
    for (int bar = 0; bar < c.bars; bar += 2) {
        float at = static_cast<float>(bar) * 4.0f * c.beat(), len = 8.0f * c.beat();
        // The climb is 69, 70, 71 and then starts over, so 12 bars hold two full climbs.
        float top = 69.0f + static_cast<float>(bar / 2 % 3);
        t.add(strings(midiHz(top), len, 12.0f, 1502 + static_cast<uint64_t>(bar)), at, 0.12f, -0.4f);
        // A semitone above the first part, with a slightly different tremolo rate so the two drift
        // against each other. As bar is even here, these seeds never equal those of the line
        // above.
        t.add(strings(midiHz(top + 1.0f), len, 12.5f, 1503 + static_cast<uint64_t>(bar)), at, 0.1f, 0.4f);
    }
    for (int bar = 0; bar < c.bars; bar += 4)
        for (float n : {50.0f, 51.0f, 57.0f})
            t.add(strings(midiHz(n), c.beat() * 0.7f, 0.0f, 1510), static_cast<float>(bar) * 4.0f * c.beat(), 0.25f);
    return t.finish(0.5f, 0.25f, 0.85f);
}

Sound chaseClassic() {
    // Shrieking string stabs in bursts, low hammered clusters, timpani.
    Chase c{132.0f, 12, {40, 40, 41, 40, 40, 40, 41, 39}};
    Track t(c.seconds());
    Rng rng(1601);
    for (int bar = 0; bar < c.bars; ++bar) {
        float b0 = static_cast<float>(bar) * 4.0f * c.beat();
        t.add(piano(midiHz(c.root(bar) - 12.0f), 2.0f, 1.0f), b0, 0.7f);
        t.add(piano(midiHz(c.root(bar) - 11.0f), 2.0f, 0.9f), b0, 0.5f);
        for (int k = 0; k < 8; ++k) {
            // Odd bars stop after four stabs, giving bursts of eight and four.
            if (bar % 2 == 1 && k >= 4) break;
            // Alternates between two neighbouring semitones and drops by one halfway: bar 0 plays
            // 88, 89, 88, 89, 87, 88, 87, 88.
            float note = 88.0f + static_cast<float>((bar + k) % 2) - static_cast<float>(k / 4);
            t.add(strings(midiHz(note), c.beat() * 0.3f, 0.0f, rng.next()),
                  b0 + static_cast<float>(k) * c.beat() * 0.5f, 0.18f, rng.range(-0.5f, 0.5f));
        }
        for (int k = 0; k < 8; ++k)
            t.add(tom(55.0f), b0 + static_cast<float>(k) * c.beat() * 0.5f, k % 2 ? 0.3f : 0.5f);
    }
    return t.finish(0.7f, 0.35f, 0.85f);
}

Sound chaseIndustrial() {
    // Distorted bass, clanging scrap metal, a siren every four bars.
    Chase c{170.0f, 16, {36, 36, 36, 39, 36, 36, 34, 35}};
    Track t(c.seconds());
    Rng rng(1701);
    float step = c.beat() / 2.0f;
    for (int bar = 0; bar < c.bars; ++bar) {
        float b0 = static_cast<float>(bar) * 4.0f * c.beat();
        for (int s = 0; s < 8; ++s) {
            Buffer b = bassPulse(midiHz(c.root(bar)), step * 0.8f, 0.8f);
            // Distorts the bass before it joins the track, so the drums and metal are not driven
            // with it.
            saturate(b, 4.0f);
            t.add(b, b0 + static_cast<float>(s) * step, 0.3f);
        }
        for (int beat = 0; beat < 4; ++beat) {
            t.add(kick(), b0 + static_cast<float>(beat) * c.beat(), 0.7f);
            if (beat % 2 == 1)
                t.add(metalHit(rng.next()), b0 + (static_cast<float>(beat) + 0.5f) * c.beat(), 0.4f,
                      rng.range(-0.7f, 0.7f));
            for (int h = 0; h < 4; ++h)
                t.add(hat(rng.next(), 0.03f),
                      b0 + (static_cast<float>(beat) + 0.25f * static_cast<float>(h)) * c.beat(), 0.1f, 0.5f);
        }
        if (bar % 4 == 0) {
            float len = 4.0f * c.beat();
            // Sweeps between 300 and 900 Hz twice in the one bar it lasts.
            Buffer siren = osc(Wave::Triangle, len,
                               [=](float x) { return 600.0f + 300.0f * std::sin(6.2831853f * x / len * 2.0f); });
            shape(siren, [=](float x) { return std::sin(3.14159f * x / len); });
            t.add(siren, b0, 0.12f, -0.5f);
        }
    }
    return t.finish(0.6f, 0.3f, 0.85f);
}

Sound chaseHeartbeat() {
    // A racing heartbeat, a filtered square pulse and a dissonant choir.
    Chase c{160.0f, 12, {45, 45, 46, 45, 45, 45, 46, 44}};
    Track t(c.seconds());
    float step = c.beat() / 4.0f;
    for (int bar = 0; bar < c.bars; ++bar) {
        float b0 = static_cast<float>(bar) * 4.0f * c.beat();
        for (int beat = 0; beat < 4; ++beat) {
            float at = b0 + static_cast<float>(beat) * c.beat();
            t.add(kick(), at, 0.7f);
            t.add(kick(), at + c.beat() * 0.3f, 0.45f);
        }
        for (int s = 0; s < 16; ++s) {
            // Climbs from 0.3 to about 0.98 over two bars and then drops back, taking the filter
            // below from 1050 to about 2750 Hz. Twelve bars hold six whole sweeps, so the last
            // ends where the loop restarts.
            float open = 0.3f + 0.7f * static_cast<float>((bar * 16 + s) % 32) / 32.0f;
            Buffer sq = osc(Wave::Square, step * 0.7f, [hz = midiHz(c.root(bar) + 12.0f)](float) { return hz; });
            lowPass(sq, 300.0f + 2500.0f * open);
            shape(sq, [=](float x) { return adsr(x, 0.002f, 0.02f, 0.5f, 0.02f, step * 0.6f); });
            t.add(sq, b0 + static_cast<float>(s) * step, 0.12f, s % 2 ? 0.3f : -0.3f);
        }
    }
    for (int bar = 0; bar < c.bars; bar += 4) {
        float len = 16.0f * c.beat();
        // Two notes a semitone apart and one well above, panned by pitch to -0.45, -0.3 and 0.6.
        // The seed depends only on the note, so each four-bar phrase repeats the same voices.
        for (float n : {57.0f, 58.0f, 64.0f})
            t.add(choir(midiHz(n), len, 1801 + static_cast<uint64_t>(n)), static_cast<float>(bar) * 4.0f * c.beat(),
                  0.15f, (n - 60.0f) * 0.15f);
    }
    return t.finish(0.7f, 0.35f, 0.85f);
}

}  // namespace

// Pairs each sound's name with the function that builds it. The functions are listed, not called,
// so nothing is rendered until a recipe is run.
SoundRecipes musicSounds() {
    return {
        {"music_house", musicHouse},     {"music_attic", musicAttic},     {"music_cellar", musicCellar},
        {"music_outside", musicOutside}, {"menu_music", menuMusic},       {"chase_default", chaseDefault},
        {"chase_classic", chaseClassic}, {"chase_alt2", chaseIndustrial}, {"chase_alt3", chaseHeartbeat},
    };
}

}  // namespace ag
