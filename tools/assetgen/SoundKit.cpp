/*
 * Builds short sounds and long beds in plain buffers, to be mixed and then closed by finish or
 * finishLoop, which set the peak level. The pieces therefore need only be right relative to one
 * another. The random ones draw everything from their seed, so the same arguments repeat the same
 * sound.
 */
#include "SoundKit.h"

#include <algorithm>
#include <cmath>

#include "Noise.h"

namespace ag {

Sound finish(Buffer b, float peak) {
    normalize(b, peak);
    size_t fade = std::min(b.size(), frames(0.01f));
    // Working back from the end, the last sample is multiplied by 0; an empty buffer skips the
    // loop.
    for (size_t i = 0; i < fade; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    return mono(std::move(b));
}

Sound finishLoop(Buffer b, float peak) {
    normalize(b, peak);
    return mono(std::move(b));
}

Sound finishLoop(Buffer left, Buffer right, float peak) {
    // One peak for both channels keeps their balance: 0.5 and 0.25 brought to 0.7 become 0.7 and
    // 0.35.
    float m = 0.0f;
    for (const Buffer* c : {&left, &right})
        for (float s : *c) m = std::max(m, std::fabs(s));
    if (m > 0.0f)
        for (Buffer* c : {&left, &right})
            for (float& s : *c) s *= peak / m;
    return stereo(left, right);
}

Buffer burst(float seconds, uint64_t seed, float lowHz, float highHz, float attack, float tau) {
    Buffer b = noise(seconds, seed);
    if (highHz < kSampleRate * 0.45f) lowPass(b, highHz);
    if (lowHz > 20.0f) highPass(b, lowHz);
    decay(b, attack, tau);
    return b;
}

Buffer thump(float hz, float seconds, float tau) {
    // The pitch starts at 2.5 times hz and settles: for 60 Hz, 150 at first and about 93 after 15
    // ms.
    Buffer b = osc(Wave::Sine, seconds, [=](float t) { return hz * (1.0f + 1.5f * std::exp(-t / 0.015f)); });
    decay(b, 0.002f, tau);
    return b;
}

Buffer knock(float hz, float seconds, uint64_t seed) {
    Rng rng(seed);
    std::vector<Mode> body;
    const float ratios[] = {1.0f, 2.31f, 3.93f, 6.1f};
    for (float r : ratios) body.push_back({hz * r * rng.range(0.95f, 1.05f), 1.0f / r, 0.06f / std::sqrt(r)});
    Buffer b = modes(seconds, body);
    mix(b, burst(0.02f, seed + 1, 300.0f, 5000.0f, 0.0005f, 0.004f), 0.6f);
    return b;
}

Buffer click(uint64_t seed, float hz, float ring) {
    Rng rng(seed);
    // Braced lists are evaluated left to right, so the two detuning draws keep their order.
    Buffer b = modes(0.05f + ring, {{hz, 1.0f, ring * 0.3f + 0.004f},
                                    {hz * 1.73f * rng.range(0.97f, 1.03f), 0.6f, ring * 0.2f + 0.003f},
                                    {hz * 2.91f * rng.range(0.97f, 1.03f), 0.4f, ring * 0.1f + 0.002f}});
    mix(b, burst(0.01f, seed + 7, 2000.0f, 10000.0f, 0.0002f, 0.0015f), 1.2f);
    return b;
}

Buffer creak(float seconds, float hz, uint64_t seed, float bend) {
    Rng rng(seed);
    Buffer pulses(frames(seconds), 0.0f);
    float phase = 0.0f, wander = 0.0f;
    for (size_t i = 0; i < pulses.size(); ++i) {
        float t = timeOf(i) / seconds;
        wander += (rng.unit() - 0.5f) * 0.02f;
        // The slight pull towards 0 keeps the random walk from drifting away.
        wander *= 0.999f;
        // The pitch bends as the board takes the weight, and wanders.
        float f = hz * (1.0f + bend * std::sin(t * 3.14159f) + wander);
        phase += std::max(f, 20.0f) / kSampleRate;
        if (phase >= 1.0f) {
            // Keeping the remainder, not resetting to 0, holds the average pulse rate to f.
            phase -= 1.0f;
            pulses[i] = rng.range(0.5f, 1.0f);
        }
    }
    Buffer out(pulses.size(), 0.0f);
    const float bands[][2] = {{hz * 3.1f, 6.0f}, {hz * 5.3f, 8.0f}, {1400.0f, 5.0f}, {2600.0f, 6.0f}};
    for (auto& band : bands) {
        Buffer part = pulses;
        bandPass(part, band[0], band[1]);
        mix(out, part, 1.0f);
    }
    mix(out, pulses, 0.15f);
    shape(out, [=](float t) { return adsr(t, 0.04f, 0.1f, 0.8f, 0.12f, seconds - 0.12f); });
    return out;
}

Buffer loopBed(float loop, float segmentSeconds,
               const std::function<Buffer(float start, float seconds, int index)>& segment) {
    // Hann windows at half overlap add up to one: a steady level throughout.
    // The segment length is adjusted so a whole number of them fills the loop.
    int count = std::max(2, static_cast<int>(std::lround(loop / (segmentSeconds * 0.5f))));
    // For a 24 s loop and 6 s segments count is 8, hop 3 and length 6; the last piece starts at 21
    // and runs to 27, which is why out is longer than the loop.
    float hop = loop / static_cast<float>(count), length = hop * 2.0f;
    Buffer out(frames(loop) + frames(length) + 1, 0.0f);
    for (int i = 0; i < count; ++i) {
        float start = static_cast<float>(i) * hop;
        Buffer piece = segment(start, length, i);
        for (size_t k = 0; k < piece.size(); ++k) {
            float w = std::sin(3.14159265f * static_cast<float>(k) / static_cast<float>(piece.size()));
            piece[k] *= w * w;
        }
        mix(out, piece, 1.0f, start);
    }
    foldLoop(out, loop);
    return out;
}

}  // namespace ag
