/*
 * Builds each note or drum hit as one Buffer: oscillators, decaying modes or noise bursts are
 * mixed, then filtered and shaped over time. Track places those buffers in a left and a right
 * channel, and finish adds the room and makes the loop, so add everything before it. Random detail
 * comes from a seed or from the pitch, which keeps a sound repeatable.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "Noise.h"
#include "SoundKit.h"

namespace ag {

Buffer piano(float hz, float seconds, float velocity) {
    // Stiff strings: partials spread a little sharp; two strings a hair apart.
    std::vector<Mode> partials;
    // Higher notes die sooner: 3 s at 261 Hz, 1.5 s at 1044 Hz.
    float decay = 3.0f * std::sqrt(261.0f / hz);
    for (int n = 1; n <= 8; ++n) {
        float f = hz * n * std::sqrt(1.0f + 0.0004f * n * n);
        // A harder strike is brighter as well as louder: the exponent drops from 1.1 at velocity
        // 0.5 to 0.9 at 1, so upper partials fade less with n.
        float g = velocity / std::pow(static_cast<float>(n), 1.3f - 0.4f * velocity);
        float tau = decay / std::pow(static_cast<float>(n), 0.7f);
        partials.push_back({f * 0.9993f, g * 0.5f, tau});
        partials.push_back({f * 1.0007f, g * 0.5f, tau * 0.9f});
    }
    Buffer b = modes(seconds, partials, 0.002f);
    mix(b, burst(0.03f, static_cast<uint64_t>(hz * 10), 200.0f, 3000.0f, 0.0005f, 0.005f), 0.05f * velocity);
    return b;
}

Buffer pad(float hz, float seconds, float brightness, uint64_t seed) {
    Buffer b(frames(seconds), 0.0f);
    // Three saws at 0.33 each add up to about full scale. The seed sets only their common starting
    // phase, so seeds 7 apart sound alike.
    const float detune[] = {-0.006f, 0.0f, 0.0045f};
    for (float d : detune)
        mix(b,
            osc(
                Wave::Saw, seconds, [=](float) { return hz * (1.0f + d); }, static_cast<float>(seed % 7) / 7.0f),
            0.33f);
    filter(
        b, Biquad::Kind::LowPass, [=](float t) { return hz * brightness * (1.0f + 0.3f * std::sin(t * 0.7f)); }, 0.9f);
    // Short pads shrink both ramps: 4 s gives 1.2 s of attack and 1.6 s of release, so the attack
    // ends before the release starts.
    float attack = std::min(2.0f, seconds * 0.3f), release = std::min(3.0f, seconds * 0.4f);
    shape(b, [=](float t) { return adsr(t, attack, 0.5f, 0.85f, release, seconds - release); });
    return b;
}

Buffer musicBox(float hz, float seconds) {
    return modes(seconds, {{hz, 1.0f, 1.2f}, {hz * 2.003f, 0.25f, 0.5f}, {hz * 5.9f, 0.12f, 0.12f}}, 0.001f);
}

Buffer bassPulse(float hz, float seconds, float snap) {
    Buffer b = osc(Wave::Saw, seconds, [=](float) { return hz; });
    mix(b, osc(Wave::Square, seconds, [=](float) { return hz * 0.5f; }), 0.4f);
    // The cutoff closes quickly for the pluck: with snap 1 it starts at 2650 Hz and is near 1070
    // Hz after 40 ms.
    filter(
        b, Biquad::Kind::LowPass, [=](float t) { return 150.0f + 2500.0f * snap * std::exp(-t / 0.04f); }, 2.0f);
    // The note must last longer than the 0.03 s release, or the release would start before zero.
    shape(b, [=](float t) { return adsr(t, 0.003f, 0.05f, 0.6f, 0.03f, seconds - 0.03f); });
    return b;
}

Buffer strings(float hz, float seconds, float tremoloHz, uint64_t seed) {
    Buffer b(frames(seconds), 0.0f);
    Rng rng(seed);
    for (int v = 0; v < 4; ++v) {
        // Each voice draws its detune, vibrato rate and phase in this order; changing the order
        // changes the sound of every seed.
        float d = rng.range(-0.004f, 0.004f), vib = rng.range(4.5f, 6.0f), ph = rng.unit();
        mix(b,
            osc(
                Wave::Saw, seconds, [=](float t) { return hz * (1.0f + d + 0.004f * std::sin(6.2831853f * vib * t)); },
                ph),
            0.25f);
    }
    lowPass(b, std::min(hz * 6.0f, 7000.0f));
    highPass(b, hz * 0.7f);
    // Short stabs scale their attack and release down with their length.
    float attack = std::min(0.05f, seconds * 0.2f), release = std::min(0.2f, seconds * 0.5f);
    shape(b, [=](float t) {
        // Swings between 0.1 and 1, so the tremolo never silences the note; a rate of zero turns
        // it off.
        float trem = tremoloHz > 0 ? 0.55f + 0.45f * std::sin(6.2831853f * tremoloHz * t) : 1.0f;
        return trem * adsr(t, attack, 0.1f, 0.8f, release, seconds - release);
    });
    return b;
}

Buffer kick() {
    // The pitch drops from 165 Hz towards 45 Hz and passes about 89 Hz after 30 ms.
    Buffer b = osc(Wave::Sine, 0.4f, [](float t) { return 45.0f + 120.0f * std::exp(-t / 0.03f); });
    decay(b, 0.001f, 0.12f);
    mix(b, burst(0.02f, 3, 1000.0f, 6000.0f, 0.0002f, 0.003f), 0.3f);
    // Comes after the click is mixed in, so body and click are driven together.
    saturate(b, 1.5f);
    return b;
}

Buffer hat(uint64_t seed, float seconds) { return burst(seconds, seed, 7000.0f, 11000.0f, 0.0005f, seconds * 0.25f); }

Buffer snare(uint64_t seed) {
    Buffer b = burst(0.3f, seed, 800.0f, 8000.0f, 0.001f, 0.06f);
    mix(b, thump(180.0f, 0.15f, 0.03f), 0.6f);
    return b;
}

Buffer tom(float hz) {
    // Starts half as high again and settles on hz: a 100 Hz tom begins at 150 Hz.
    Buffer b = osc(Wave::Sine, 0.7f, [=](float t) { return hz * (1.0f + 0.5f * std::exp(-t / 0.05f)); });
    decay(b, 0.002f, 0.25f);
    mix(b, burst(0.05f, static_cast<uint64_t>(hz), 100.0f, 2000.0f, 0.001f, 0.01f), 0.4f);
    return b;
}

Buffer metalHit(uint64_t seed) {
    Rng rng(seed);
    std::vector<Mode> m;
    float base = rng.range(180.0f, 400.0f);
    // Ratios that are not whole multiples keep the hit from sounding like a clear note.
    for (float r : {1.0f, 1.59f, 2.14f, 2.83f, 3.6f, 4.9f})
        m.push_back({base * r * rng.range(0.97f, 1.03f), 1.0f / r, rng.range(0.15f, 0.5f)});
    Buffer b = modes(0.8f, m);
    mix(b, burst(0.04f, seed + 1, 1000.0f, 9000.0f, 0.0005f, 0.008f), 0.7f);
    return b;
}

Buffer choir(float hz, float seconds, uint64_t seed) {
    Buffer src(frames(seconds), 0.0f);
    Rng rng(seed);
    for (int v = 0; v < 5; ++v) {
        float d = rng.range(-0.008f, 0.008f), vib = rng.range(4.0f, 5.5f);
        mix(src,
            osc(
                Wave::Saw, seconds, [=](float t) { return hz * (1.0f + d + 0.006f * std::sin(6.2831853f * vib * t)); },
                rng.unit()),
            0.2f);
    }
    Buffer out(src.size(), 0.0f);
    // The three bands stay at fixed frequencies whatever hz is, so the vowel colour holds while
    // the pitch moves.
    for (auto [f, q, g] :
         {std::tuple{730.0f, 6.0f, 1.0f}, std::tuple{1090.0f, 7.0f, 0.6f}, std::tuple{2440.0f, 8.0f, 0.25f}}) {
        // Filtering works in place, so each band needs a fresh copy of the voices.
        Buffer band = src;
        bandPass(band, f, q);
        mix(out, band, g);
    }
    float attack = std::min(1.0f, seconds * 0.3f);
    shape(out, [=](float t) { return adsr(t, attack, 0.3f, 0.9f, attack, seconds - attack); });
    return out;
}

void Track::add(const Buffer& b, float at, float gain, float pan) {
    // Maps pan to 0..90 degrees, which keeps the power even: the centre gives both sides 0.707,
    // and -1 leaves the left alone.
    float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.785398f;
    mix(left_, b, gain * std::cos(angle), at);
    mix(right_, b, gain * std::sin(angle), at);
}

Sound Track::finish(float room, float wet, float peak) {
    if (left_.size() < right_.size()) left_.resize(right_.size(), 0.0f);
    if (right_.size() < left_.size()) right_.resize(left_.size(), 0.0f);
    Buffer l = reverb(left_, room, 0.45f, wet, 3.0f, 0);
    Buffer r = reverb(right_, room, 0.45f, wet, 3.0f, 1);
    // Follows the reverb, so that the room's tail is folded into the loop too.
    foldLoop(l, seconds_);
    foldLoop(r, seconds_);
    return finishLoop(std::move(l), std::move(r), peak);
}

}  // namespace ag
