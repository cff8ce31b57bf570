// Voices and animal cries: Orvella's murmurs and laugh, Grandpa's grumbles,
// the scream, the waking breath, and the creatures.
#include <algorithm>
#include <cmath>

#include "Noise.h"
#include "Recipes.h"
#include "SoundKit.h"

namespace ag {

namespace {

// The centre frequencies, in Hz, of the three resonances that make a vowel recognisable.
struct Formants {
    float f1, f2, f3;
};

// A letter without a case of its own falls through to the hum, so a mistyped vowel gives a
// closed-mouth sound rather than an error.
Formants vowel(char v) {
    switch (v) {
        case 'a':
            return {730, 1090, 2440};
        case 'e':
            return {530, 1840, 2480};
        case 'i':
            return {300, 2250, 3000};
        case 'o':
            return {570, 840, 2410};
        case 'u':
            return {320, 870, 2240};
        default:
            return {260, 1100, 2300};  // 'm': a closed-mouth hum
    }
}

// One step of an utterance. The pitch and vowel glide towards the next syllable, while the
// loudness is applied as it stands for the syllable's whole length.
struct Syllable {
    char vowel;
    float seconds;
    float hz;
    float loudness;
};

// wakeupBreath fills one of these by position, so reordering or inserting fields would silently
// change that voice.
struct VoiceStyle {
    float voiced = 1.0f;  // 0 = whisper only
    float breath = 0.2f;  // noise mixed into the buzz
    float vibratoHz = 5.0f;
    float vibrato = 0.02f;  // depth, as a fraction of the pitch
    float fry = 0.0f;       // slow rough pulsing of a tired old throat
    // Multiplies all three formants: 1.1 moves the first one of 'a' from 730 to 803 Hz. Above 1
    // suggests a smaller throat, below 1 a larger one, without touching the pitch.
    float formantShift = 1.0f;
    uint64_t seed = 1;
    bool joined = false;  // one unbroken cry rather than separate syllables
};

// Source-filter speech: a buzz (and breath) through three moving formants,
// gliding from one syllable's vowel and pitch to the next.
Buffer speak(const std::vector<Syllable>& syllables, const VoiceStyle& s) {
    // Start times are running sums: lengths of 0.25, 0.7 and 0.45 s start at 0, 0.25 and 0.95, for
    // a total of 1.4. At least one syllable is required, since everything below indexes the list
    // and divides by these lengths.
    std::vector<float> starts;
    float total = 0.0f;
    for (const Syllable& syl : syllables) {
        starts.push_back(total);
        total += syl.seconds;
    }
    // Index of the syllable sounding at time t. Times past the end stay on the last one.
    auto at = [&](float t) {
        size_t i = 0;
        while (i + 1 < syllables.size() && t >= starts[i + 1]) ++i;
        return i;
    };
    // Blends a syllable's value into the next one's over its last 30%.
    auto glide = [&](float t, auto value) {
        // Halfway through the blend, at 85% of a syllable, a pitch going from 700 to 950 Hz is at
        // 825. The cubic starts and ends flat, so there is no kink at the joins, and the last
        // syllable simply holds its value.
        size_t i = at(t);
        float local = (t - starts[i]) / syllables[i].seconds;
        float v = value(syllables[i]);
        if (i + 1 < syllables.size() && local > 0.7f) {
            float k = (local - 0.7f) / 0.3f;
            k = k * k * (3 - 2 * k);
            v = v + (value(syllables[i + 1]) - v) * k;
        }
        return v;
    };
    uint32_t seed = static_cast<uint32_t>(s.seed);
    // Vibrato and a small random drift multiply the glided pitch. The copied glide still refers to
    // this function's locals, so the curve must not be used after speak returns.
    Curve pitch = [=](float t) {
        float jitter = 0.03f * (valueNoise(t * 12.0f, 0, 1 << 16, 1, seed) - 0.5f);
        return glide(t, [](const Syllable& x) { return x.hz; }) *
               (1.0f + s.vibrato * std::sin(6.2831853f * s.vibratoHz * t) + jitter);
    };
    // A sawtooth is rich in harmonics, which gives the formant filters something to bring out at
    // each of their frequencies.
    Buffer buzz = osc(Wave::Saw, total, pitch);
    lowPass(buzz, 3500.0f);
    Buffer air = noise(total, s.seed + 1);
    highPass(air, 400.0f);
    Buffer source(buzz.size());
    // Both buffers are made for the same total time, so they can be walked together. With voiced
    // at 0 only the breath is left and the syllables' pitches no longer matter.
    for (size_t i = 0; i < source.size(); ++i) source[i] = buzz[i] * s.voiced + air[i] * s.breath;
    Buffer out(source.size(), 0.0f);
    const float gains[3] = {1.0f, 0.55f, 0.3f}, widths[3] = {90.0f, 120.0f, 180.0f};
    for (int f = 0; f < 3; ++f) {
        // Each formant filters a fresh copy of the source and the results are summed. Running the
        // filters one after another would leave little but their overlap.
        Buffer band = source;
        Curve hz = [&, f](float t) {
            return s.formantShift * glide(t, [f](const Syllable& x) {
                       Formants v = vowel(x.vowel);
                       return f == 0 ? v.f1 : f == 1 ? v.f2 : v.f3;
                   });
        };
        // The sharpness follows from the widths: about 6.7, 5 and 3.3, so the lowest formant is
        // the narrowest.
        filter(band, Biquad::Kind::BandPass, hz, 1000.0f / widths[f] * 0.6f);
        mix(out, band, gains[f]);
    }
    shape(out, [&](float t) {
        size_t i = at(t);
        // The clamp keeps the sine below from going negative, which the square root could not
        // take. The constant 3.14159 is slightly under pi, so even at 1 the sine stays above zero.
        float local = std::clamp((t - starts[i]) / syllables[i].seconds, 0.0f, 1.0f);
        float whole = std::clamp(t / total, 0.0f, 1.0f);
        // A joined cry rises over the first twelfth and fades over the last fifth, so 1.4 s gets
        // about 0.12 s in and 0.28 s out. Otherwise each syllable swells and dies by itself.
        float env =
            s.joined ? std::min(1.0f, std::min(whole * 12.0f, (1.0f - whole) * 5.0f)) : std::sin(3.14159f * local);
        // Pulses the level between 1 - fry and 1 at about 38 times a second, with noise shifting
        // the phase so that it rattles unevenly.
        float rough = 1.0f - s.fry * (0.5f + 0.5f * std::sin(6.2831853f * 38.0f * t +
                                                             3.0f * valueNoise(t * 20.0f, 0, 1 << 16, 1, seed + 5)));
        // The root fattens the envelope: a sixth of the way into a syllable the sine is 0.5 but
        // the level is already 0.71.
        return std::sqrt(env) * syllables[i].loudness * rough;
    });
    return out;
}

// Invents an utterance from a seed, the same one each time. The result can hold more than count
// entries because of the hums between, and count must be at least 1 for speak to have something to
// say.
std::vector<Syllable> mumble(uint64_t seed, float baseHz, int count) {
    Rng rng(seed);
    const char vowels[] = "aeoumm";
    std::vector<Syllable> out;
    for (int i = 0; i < count; ++i) {
        // The pitch sinks as a sentence does: with four syllables the factors are 1, 0.95, 0.9 and
        // 0.85.
        float fall = 1.0f - 0.2f * static_cast<float>(i) / static_cast<float>(count);
        // The 'm' is listed twice to make it twice as likely. Values inside braces are evaluated
        // left to right, so the order of the draws is fixed.
        out.push_back({vowels[rng.below(6)], rng.range(0.14f, 0.32f), baseHz * fall * rng.range(0.9f, 1.12f),
                       rng.range(0.6f, 1.0f)});
        // A nearly silent hum that acts as a short pause between syllables.
        if (rng.chance(0.3f)) out.push_back({'m', rng.range(0.05f, 0.12f), baseHz * fall, 0.05f});
    }
    return out;
}

Buffer orvellaVoice(uint64_t seed) {
    VoiceStyle style;
    style.breath = 0.45f;
    style.vibrato = 0.035f;
    style.vibratoHz = 5.5f;
    style.fry = 0.25f;
    style.formantShift = 1.08f;
    style.seed = seed;
    Rng rng(seed);
    // Four to seven syllables, the number also coming from the seed.
    Buffer b = speak(mumble(seed, 175.0f, 4 + rng.below(4)), style);
    return reverb(b, 0.55f, 0.5f, 0.3f, 0.6f);
}

Buffer orvellaLaugh() {
    std::vector<Syllable> s{{'m', 0.12f, 260, 0.3f}};
    const float pitches[] = {320, 305, 290, 270, 250, 230};
    for (int i = 0; i < 6; ++i) {
        s.push_back({i % 2 ? 'a' : 'e', 0.11f, pitches[i], 1.0f - 0.1f * static_cast<float>(i)});
        // A faint gap after each burst at the same pitch, which keeps the laugh in separate
        // pulses.
        s.push_back({'e', 0.06f, pitches[i], 0.08f});
    }
    VoiceStyle style;
    style.breath = 0.7f;
    style.vibrato = 0.05f;
    style.fry = 0.35f;
    style.formantShift = 1.1f;
    style.seed = 601;
    return reverb(speak(s, style), 0.6f, 0.5f, 0.35f, 0.7f);
}

Buffer grandpaVoice(uint64_t seed) {
    VoiceStyle style;
    style.breath = 0.25f;
    style.vibrato = 0.02f;
    style.fry = 0.6f;
    style.formantShift = 0.92f;
    style.seed = seed;
    Buffer b = speak(mumble(seed, 100.0f, 4), style);
    // Done before the reverb so that the voice is roughened and its tail is not.
    saturate(b, 1.5f);
    return reverb(b, 0.5f, 0.5f, 0.25f, 0.5f);
}

// Grandpa shouting when he spots the player: loud enough to call Orvella over.
Buffer grandpaShout(uint64_t seed) {
    VoiceStyle style;
    style.breath = 0.3f;
    style.vibrato = 0.04f;
    style.fry = 0.4f;
    style.formantShift = 0.95f;
    style.seed = seed;
    style.joined = true;
    Buffer b = speak(mumble(seed, 150.0f, 3), style);
    saturate(b, 2.5f);
    return reverb(b, 0.5f, 0.5f, 0.3f, 0.6f);
}

// Grandpa asleep on his sofa: a rattling snore in and a long breath out.
Buffer grandpaSnore() {
    VoiceStyle style;
    style.voiced = 0.4f;
    style.breath = 1.0f;
    style.fry = 0.9f;
    style.formantShift = 0.8f;
    style.seed = 671;
    style.joined = true;
    // The loud 1.1 s rattle, a short turn and the long quiet breath out add up to 3 s.
    Buffer b = speak({{'o', 1.1f, 70, 0.9f}, {'u', 0.3f, 65, 0.4f}, {'a', 1.6f, 60, 0.25f}}, style);
    return reverb(b, 0.3f, 0.5f, 0.15f, 0.3f);
}

Buffer scream() {
    VoiceStyle style;
    style.breath = 0.35f;
    style.vibrato = 0.045f;
    style.vibratoHz = 6.5f;
    style.formantShift = 1.2f;
    style.seed = 611;
    style.joined = true;
    Buffer b = speak({{'a', 0.25f, 700, 0.8f}, {'a', 0.7f, 950, 1.0f}, {'e', 0.45f, 720, 0.8f}}, style);
    saturate(b, 2.5f);
    return reverb(b, 0.6f, 0.4f, 0.3f, 0.8f);
}

Buffer wakeupBreath() {
    VoiceStyle whisper;
    whisper.voiced = 0.0f;
    whisper.breath = 1.0f;
    whisper.seed = 621;
    Buffer b = speak({{'o', 0.35f, 200, 0.5f}, {'a', 0.45f, 220, 1.0f}}, whisper);  // sharp breath in
    VoiceStyle gasping{0.5f, 0.8f, 5.0f, 0.02f, 0.0f, 1.1f, 622, false};
    Buffer gasp = speak({{'a', 0.12f, 260, 0.6f}}, gasping);
    // Starts 0.18 s before the end of the breath in, so the catch in the throat overlaps it. The
    // breath out follows at 1.15 s, after a short hold.
    mix(b, gasp, 0.5f, 0.62f);
    mix(b, speak({{'a', 0.5f, 200, 0.9f}, {'u', 0.7f, 180, 0.5f}}, whisper), 0.8f, 1.15f);  // and out
    return reverb(b, 0.3f, 0.5f, 0.15f, 0.3f);
}

Buffer spiderHiss() {
    Buffer b = noise(1.3f, 631);
    highPass(b, 2500.0f);
    bandPass(b, 5000.0f, 0.9f);
    shape(b, [](float t) {
        float tremolo = 0.6f + 0.4f * std::sin(6.2831853f * (22.0f + 6.0f * std::sin(t * 4.0f)) * t);
        return tremolo * adsr(t, 0.08f, 0.2f, 0.7f, 0.3f, 1.0f);
    });
    Rng rng(632);
    for (int i = 0; i < 14; ++i) {
        uint64_t s = rng.next();
        // The latest click starts at 1.1 s, so all of them fall within the 1.3 s hiss.
        float hz = rng.range(3000.0f, 6000.0f), at = rng.range(0.0f, 1.1f);
        mix(b, click(s, hz, 0.005f), 0.3f, at);
    }
    return b;
}

Buffer crowCaw() {
    Buffer b;
    for (int i = 0; i < 3; ++i) {
        // The caws last 0.26, 0.3 and 0.26 s and start 0.42 s apart, so silence remains between
        // them before the reverb.
        float len = 0.26f + 0.04f * static_cast<float>(i % 2);
        float f0 = 520.0f - 30.0f * static_cast<float>(i);
        Buffer caw = osc(Wave::Saw, len, [=](float t) {
            return f0 * (1.0f - 0.25f * t / len) * (1.0f + 0.02f * std::sin(t * 400.0f));
        });
        // A harsh, nasal cry.
        Buffer out(caw.size(), 0.0f);
        for (float f : {1150.0f, 1750.0f, 3000.0f}) {
            Buffer band = caw;
            bandPass(band, f, 4.0f);
            mix(out, band, 1.0f);
        }
        shape(out, [=](float t) {
            return adsr(t, 0.015f, 0.05f, 0.8f, 0.08f, len - 0.08f) * (0.7f + 0.3f * std::sin(6.2831853f * 70.0f * t));
        });
        saturate(out, 3.0f);
        mix(b, out, 1.0f, 0.42f * static_cast<float>(i));
    }
    return reverb(b, 0.5f, 0.3f, 0.2f, 0.6f);
}

Buffer ratSqueak() {
    Rng rng(641);
    Buffer b;
    float t = 0.0f;
    for (int i = 0; i < 3; ++i) {
        float len = rng.range(0.07f, 0.11f), top = rng.range(4200.0f, 5200.0f);
        // The pitch arcs from 3400 Hz up to the top and back, with a fast 200 Hz wobble over it.
        Buffer s = osc(Wave::Sine, len, [=](float x) {
            return 3400.0f + (top - 3400.0f) * std::sin(3.14159f * x / len) + 200.0f * std::sin(x * 250.0f);
        });
        shape(s, [=](float x) { return std::sin(3.14159f * x / len); });
        mix(b, s, rng.range(0.6f, 1.0f), t);
        // Adding the squeak's own length plus a gap keeps the squeaks from overlapping.
        t += len + rng.range(0.05f, 0.12f);
    }
    return b;
}

Buffer robotBeep() {
    Buffer b;
    const float notes[][2] = {{880.0f, 0.09f}, {1320.0f, 0.09f}, {660.0f, 0.16f}};
    float t = 0.0f;
    for (auto& n : notes) {
        float len = n[1];
        Buffer tone = osc(Wave::Square, len, [hz = n[0]](float) { return hz; });
        lowPass(tone, 3500.0f);
        shape(tone, [=](float x) { return adsr(x, 0.003f, 0.01f, 0.8f, 0.01f, len - 0.01f); });
        mix(b, tone, 0.6f, t);
        t += len + 0.03f;
    }
    return b;
}

}  // namespace

SoundRecipes voiceSounds() {
    SoundRecipes r{
        {"orvella_laugh", [] { return finish(orvellaLaugh(), 0.85f); }},
        {"scream", [] { return finish(scream(), 0.9f); }},
        {"wakeup_breath", [] { return finish(wakeupBreath(), 0.7f); }},
        {"spider_hiss", [] { return finish(spiderHiss(), 0.8f); }},
        {"crow_caw", [] { return finish(crowCaw(), 0.85f); }},
        {"rat_squeak", [] { return finish(ratSqueak(), 0.6f); }},
        {"robot_beep", [] { return finish(robotBeep(), 0.6f); }},
    };
    for (int i = 1; i <= 4; ++i) {
        uint64_t seed = 650 + static_cast<uint64_t>(i);
        // The seed is captured by value because the recipe runs after the loop variable is gone.
        r.push_back({"orvella_voice_" + std::to_string(i), [seed] { return finish(orvellaVoice(seed), 0.85f); }});
    }
    for (int i = 1; i <= 2; ++i) {
        uint64_t seed = 660 + static_cast<uint64_t>(i);
        r.push_back({"grandpa_voice_" + std::to_string(i), [seed] { return finish(grandpaVoice(seed), 0.85f); }});
        // The offset of 20 gives shouts seeds 681 and 682, so they do not mumble the same
        // syllables as the voices made from 661 and 662.
        r.push_back({"grandpa_shout_" + std::to_string(i), [seed] { return finish(grandpaShout(seed + 20), 0.95f); }});
    }
    r.push_back({"grandpa_snore", [] { return finish(grandpaSnore(), 0.5f); }});
    return r;
}

}  // namespace ag
