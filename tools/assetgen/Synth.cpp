/*
 * Builds and processes float sample buffers at one rate. The generators (osc, noise, pluck, modes)
 * return a new buffer, reverb returns a longer copy of its input, and the shaping, filtering,
 * mixing and levelling functions work in place, so a recipe can chain them. Lengths and times come
 * in seconds and pass through frames() and timeOf(). Filter history, delay lines and random state
 * live inside one call, so calls do not affect each other. mix() sums without limiting, so samples
 * can exceed 1 until normalize() sets the peak.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

#include "Noise.h"

namespace ag {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Band-limits the jump of a saw or square wave at phase 0 (polyBLEP).
float blep(float t, float dt) {
    // The correction climbs from -1 to 0 in the step after the wrap and from 0 to 1 in the step
    // before it. With dt at 0 neither branch runs, so nothing is divided by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

}  // namespace

Sound mono(Buffer b) { return Sound{1, std::move(b)}; }

Sound stereo(const Buffer& left, const Buffer& right) {
    Sound s{2, {}};
    size_t n = std::max(left.size(), right.size());
    // Both channels get the longer length, so the shorter side ends in silence.
    s.samples.resize(n * 2, 0.0f);
    for (size_t i = 0; i < left.size(); ++i) s.samples[i * 2] = left[i];
    for (size_t i = 0; i < right.size(); ++i) s.samples[i * 2 + 1] = right[i];
    return s;
}

// Rounds to the nearest frame: 0.25 s is 5512.5 frames and becomes 5513. Negative times count as
// 0.
size_t frames(float seconds) { return static_cast<size_t>(std::lround(std::max(seconds, 0.0f) * kSampleRate)); }
float timeOf(size_t frame) { return static_cast<float>(frame) / kSampleRate; }

Buffer osc(Wave wave, float seconds, const Curve& hz, float phase) {
    Buffer b(frames(seconds));
    for (size_t i = 0; i < b.size(); ++i) {
        // A step of at most 0.5 means the single subtraction below always brings the phase back
        // under 1, provided the caller starts it in 0..1.
        float dt = std::clamp(hz(timeOf(i)) / kSampleRate, 0.0f, 0.5f);
        float v = 0.0f;
        switch (wave) {
            case Wave::Sine:
                v = std::sin(kTwoPi * phase);
                break;
            case Wave::Triangle:
                v = 4.0f * std::fabs(phase - 0.5f) - 1.0f;
                break;
            case Wave::Saw:
                v = 2.0f * phase - 1.0f - blep(phase, dt);
                break;
            case Wave::Square: {
                v = phase < 0.5f ? 1.0f : -1.0f;
                v += blep(phase, dt);
                // The square falls at phase 0.5, so this correction is shifted by half a period
                // and has the opposite sign.
                v -= blep(std::fmod(phase + 0.5f, 1.0f), dt);
                break;
            }
        }
        b[i] = v;
        phase += dt;
        if (phase >= 1.0f) phase -= 1.0f;
    }
    return b;
}

Buffer noise(float seconds, uint64_t seed) {
    Rng rng(seed);
    Buffer b(frames(seconds));
    for (float& s : b) s = rng.unit() * 2.0f - 1.0f;
    return b;
}

void shape(Buffer& b, const Curve& gain) {
    for (size_t i = 0; i < b.size(); ++i) b[i] *= gain(timeOf(i));
}

float adsr(float t, float attack, float decay, float sustain, float release, float hold) {
    if (t < 0) return 0.0f;
    hold = std::max(hold, 0.0f);
    auto held = [&](float u) {
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1.0f - (1.0f - sustain) * (u - attack) / decay;
        return sustain;
    };
    // The release starts from the level reached at the end of the hold, even in mid-attack: attack
    // 0.1 with hold 0.05 releases from 0.5. Squaring leaves a quarter of that level halfway
    // through.
    if (t < hold) return held(t);
    float r = (t - hold) / std::max(release, 1e-4f);
    return r >= 1.0f ? 0.0f : held(hold) * (1.0f - r) * (1.0f - r);
}

float strike(float t, float attack, float tau) {
    if (t < 0) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

void decay(Buffer& b, float attack, float tau) {
    shape(b, [=](float t) { return strike(t, attack, tau); });
    fadeOut(b, timeOf(b.size()) * 0.2f);
}

Biquad::Biquad(Kind kind, float hz, float q, float gainDb) : kind_(kind) { tune(hz, q, gainDb); }

// Replaces only the coefficients and keeps the past samples, so a running filter can be swept
// without restarting. The clamp holds the frequency under half the sample rate; q must be above 0.
void Biquad::tune(float hz, float q, float gainDb) {
    float w = kTwoPi * std::clamp(hz, 10.0f, kSampleRate * 0.49f) / kSampleRate;
    float cs = std::cos(w), alpha = std::sin(w) / (2.0f * q);
    float a0 = 1.0f + alpha;
    switch (kind_) {
        case Kind::LowPass:
            b0_ = (1 - cs) / 2, b1_ = 1 - cs, b2_ = (1 - cs) / 2;
            break;
        case Kind::HighPass:
            b0_ = (1 + cs) / 2, b1_ = -(1 + cs), b2_ = (1 + cs) / 2;
            break;
        case Kind::BandPass:  // unit gain at the centre
            b0_ = alpha, b1_ = 0, b2_ = -alpha;
            break;
        case Kind::Peak: {
            // A is the square root of the centre gain: 6 dB gives about 1.41 here and about 2 at
            // the centre. This form has its own a0, so it scales its coefficients itself and
            // returns before the shared division.
            float A = std::pow(10.0f, gainDb / 40.0f);
            b0_ = 1 + alpha * A, b1_ = -2 * cs, b2_ = 1 - alpha * A;
            a0 = 1 + alpha / A;
            a1_ = -2 * cs / a0, a2_ = (1 - alpha / A) / a0;
            b0_ /= a0, b1_ /= a0, b2_ /= a0;
            return;
        }
    }
    a1_ = -2 * cs / a0, a2_ = (1 - alpha) / a0;
    b0_ /= a0, b1_ /= a0, b2_ /= a0;
}

float Biquad::process(float x) {
    float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older samples must move first, or both history slots would hold the newest value.
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return y;
}

void filter(Buffer& b, Biquad::Kind kind, const Curve& hz, float q, float gainDb) {
    Biquad f(kind, hz(0.0f), q, gainDb);
    for (size_t i = 0; i < b.size(); ++i) {
        // Retuning every 32 samples, about 1.5 ms, follows a sweep closely without computing the
        // coefficients for each sample.
        if (i % 32 == 0) f.tune(hz(timeOf(i)), q, gainDb);
        b[i] = f.process(b[i]);
    }
}

void lowPass(Buffer& b, float hz, float q) {
    filter(
        b, Biquad::Kind::LowPass, [hz](float) { return hz; }, q);
}
void highPass(Buffer& b, float hz, float q) {
    filter(
        b, Biquad::Kind::HighPass, [hz](float) { return hz; }, q);
}
void bandPass(Buffer& b, float hz, float q) {
    filter(
        b, Biquad::Kind::BandPass, [hz](float) { return hz; }, q);
}

Buffer pluck(float hz, float seconds, float damping, float brightness, uint64_t seed) {
    Rng rng(seed);
    // The line holds one period, in whole samples: 440 Hz gives 50.11, so 50. The minimum of 2
    // keeps very high notes from emptying it.
    size_t period = std::max<size_t>(2, static_cast<size_t>(std::lround(kSampleRate / hz)));
    Buffer line(period);
    float smooth = 0.0f;
    for (float& s : line) {
        // A one-pole low-pass over the noise: brightness 1 leaves it raw, smaller values dull the
        // pluck.
        smooth += (rng.unit() * 2.0f - 1.0f - smooth) * brightness;
        s = smooth;
    }
    Buffer out(frames(seconds));
    size_t pos = 0;
    float prev = 0.0f;
    for (float& s : out) {
        float cur = line[pos];
        // Averaging neighbours wears away high frequencies first, as a string does. prev is needed
        // because the neighbour's slot has already been overwritten.
        float next = damping * 0.5f * (cur + prev);
        prev = cur;
        line[pos] = next;
        s = cur;
        pos = (pos + 1) % period;
    }
    return out;
}

Buffer modes(float seconds, const std::vector<Mode>& partials, float attack) {
    Buffer b(frames(seconds), 0.0f);
    for (const Mode& m : partials) {
        // Partials from 10584 Hz up are dropped, as they would come too close to half the sample
        // rate or fold back below it.
        if (m.hz >= kSampleRate * 0.48f) continue;
        float w = kTwoPi * m.hz / kSampleRate;
        // A decaying rotation is cheaper and steadier than calling sin per sample.
        float k = std::exp(-1.0f / (m.tau * kSampleRate));
        float c = std::cos(w) * k, s = std::sin(w) * k;
        // Starting with im at full gain makes the partial begin at its peak, so the attack ramp is
        // what prevents a click.
        float re = 0.0f, im = m.gain;
        for (size_t i = 0; i < b.size(); ++i) {
            float t = timeOf(i);
            float env = t < attack ? t / attack : 1.0f;
            b[i] += im * env;
            float nre = re * c - im * s;
            im = re * s + im * c;
            re = nre;
            // The rotation only shrinks, so the rest of this partial is inaudible; at gain 1 this
            // comes after roughly 14 tau.
            if (std::fabs(im) + std::fabs(re) < 1e-6f) break;
        }
    }
    fadeOut(b, std::min(seconds * 0.3f, 0.5f));
    return b;
}

namespace {

class Comb {
public:
    explicit Comb(size_t n) : buf_(n, 0.0f) {}
    float process(float x, float feedback, float damp) {
        float y = buf_[pos_];
        // Low-passes what is fed back, so a higher damp makes each repeat darker.
        store_ = y * (1.0f - damp) + store_ * damp;
        buf_[pos_] = x + store_ * feedback;
        pos_ = (pos_ + 1) % buf_.size();
        return y;
    }

private:
    Buffer buf_;
    size_t pos_ = 0;
    float store_ = 0.0f;
};

class AllPass {
public:
    explicit AllPass(size_t n) : buf_(n, 0.0f) {}
    float process(float x) {
        float b = buf_[pos_];
        // Feeds back half of the delayed value, which smears echoes in time without favouring
        // particular pitches.
        buf_[pos_] = x + b * 0.5f;
        pos_ = (pos_ + 1) % buf_.size();
        return b - x;
    }

private:
    Buffer buf_;
    size_t pos_ = 0;
};

}  // namespace

Buffer reverb(const Buffer& dry, float room, float damping, float wet, float tail, int variant) {
    static const size_t kCombs[] = {558, 594, 638, 678, 711, 745, 778, 808};
    static const size_t kAllPasses[] = {278, 220, 170, 112};
    // Lengthens each delay line by 12 samples per variant, so 558 becomes 570 for variant 1. The
    // variant must not be negative, because it is cast to an unsigned size.
    size_t spread = static_cast<size_t>(variant) * 12;
    std::vector<Comb> combs;
    std::vector<AllPass> passes;
    for (size_t n : kCombs) combs.emplace_back(n + spread);
    for (size_t n : kAllPasses) passes.emplace_back(n + spread);
    Buffer out(dry.size() + frames(tail), 0.0f);
    // Room 0 to 1 gives 0.7 to 0.98. It has to stay below 1 or the combs would never die away.
    float feedback = 0.7f + 0.28f * room;
    for (size_t i = 0; i < out.size(); ++i) {
        // Past the end of the dry sound the combs are fed silence and ring out the tail.
        float x = i < dry.size() ? dry[i] : 0.0f;
        float in = x * 0.015f, acc = 0.0f;
        for (Comb& c : combs) acc += c.process(in, feedback, damping);
        for (AllPass& a : passes) acc = a.process(acc);
        out[i] = x + acc * wet;
    }
    return out;
}

void mix(Buffer& dst, const Buffer& src, float gain, float at) {
    size_t start = frames(at);
    if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

void fadeOut(Buffer& b, float seconds) {
    size_t n = std::min(b.size(), frames(seconds));
    for (size_t i = 0; i < n; ++i) {
        // Counts back from the end, so the very last sample is multiplied by 0 and the gain rises
        // towards 1 further in.
        float k = static_cast<float>(i) / static_cast<float>(n);
        b[b.size() - 1 - i] *= 0.5f - 0.5f * std::cos(3.14159265f * k);
    }
}

void normalize(Buffer& b, float peak) {
    float m = 0.0f;
    for (float s : b) m = std::max(m, std::fabs(s));
    // A silent or empty buffer has no peak to scale by and is left alone.
    if (m <= 0.0f) return;
    for (float& s : b) s *= peak / m;
}

void foldLoop(Buffer& b, float seconds) {
    size_t n = frames(seconds);
    if (b.size() < n) b.resize(n, 0.0f);
    // The modulo handles overhangs longer than the loop: with n at 100, sample 250 lands on 50.
    // The loop must be at least one frame long.
    for (size_t i = n; i < b.size(); ++i) b[i % n] += b[i];
    b.resize(n);
}

void saturate(Buffer& b, float drive) {
    // Dividing by tanh(drive) keeps full scale at 1 while lifting quieter samples: at drive 2, 0.5
    // becomes about 0.79. Drive must not be 0.
    float norm = std::tanh(drive);
    for (float& s : b) s = std::tanh(s * drive) / norm;
}

float midiHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

}  // namespace ag
