#pragma once
// A small offline synthesiser: oscillators, envelopes, filters, noise, plucked
// strings, struck modes and a reverb, all on plain sample buffers at one rate.
#include <cstdint>
#include <functional>
#include <vector>

namespace ag {

constexpr int kSampleRate = 22050;
using Buffer = std::vector<float>;
using Curve = std::function<float(float seconds)>;

// A finished sound: interleaved samples, one or two channels, at kSampleRate.
struct Sound {
    int channels = 1;
    std::vector<float> samples;
    size_t frames() const { return samples.size() / static_cast<size_t>(channels); }
};
Sound mono(Buffer b);
Sound stereo(const Buffer& left, const Buffer& right);

size_t frames(float seconds);
float timeOf(size_t frame);

enum class Wave { Sine, Triangle, Saw, Square };
// An oscillator whose frequency (Hz) may change over time.
Buffer osc(Wave wave, float seconds, const Curve& hz, float phase = 0.0f);
Buffer noise(float seconds, uint64_t seed);

// Multiplies every sample by curve(t).
void shape(Buffer& b, const Curve& gain);
// Attack/decay/sustain/release over a note that is held for `hold` seconds.
float adsr(float t, float attack, float decay, float sustain, float release, float hold);
// A fast rise then an exponential fall with time constant tau.
float strike(float t, float attack, float tau);
// Shapes a buffer with strike() and fades its last fifth, so the tail never
// stops short with a click.
void decay(Buffer& b, float attack, float tau);

// Second-order filters (the usual audio cookbook forms).
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass, Peak };
    Biquad(Kind kind, float hz, float q, float gainDb = 0.0f);
    void tune(float hz, float q, float gainDb = 0.0f);
    float process(float x);

private:
    Kind kind_;
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};
// Filters a buffer in place; the cutoff may follow a curve.
void filter(Buffer& b, Biquad::Kind kind, const Curve& hz, float q, float gainDb = 0.0f);
void lowPass(Buffer& b, float hz, float q = 0.707f);
void highPass(Buffer& b, float hz, float q = 0.707f);
void bandPass(Buffer& b, float hz, float q);

// A plucked string (Karplus-Strong); `damping` near 1 rings longer.
Buffer pluck(float hz, float seconds, float damping, float brightness, uint64_t seed);
// A struck object: a sum of decaying sine partials, faded out at the end.
struct Mode {
    float hz;
    float gain;
    float tau;  // seconds to fall to 1/e
};
Buffer modes(float seconds, const std::vector<Mode>& partials, float attack = 0.001f);

// A plate-like reverb; returns the dry sound with `wet` of the tail added and
// lengthened by `tail` seconds. Different variants decorrelate stereo channels.
Buffer reverb(const Buffer& dry, float room, float damping, float wet, float tail, int variant = 0);

// Adds src into dst starting at `at` seconds, growing dst when needed.
void mix(Buffer& dst, const Buffer& src, float gain = 1.0f, float at = 0.0f);
// Fades the last `seconds` out smoothly, so a cut-off tail does not click.
void fadeOut(Buffer& b, float seconds);
// Scales so the loudest sample has magnitude `peak`.
void normalize(Buffer& b, float peak);
// Cuts to `seconds` and folds whatever rang past the end onto the start, so
// the sound loops without a seam.
void foldLoop(Buffer& b, float seconds);
// A soft saturating curve, for grit.
void saturate(Buffer& b, float drive);
// Equal-tempered frequency for a MIDI note number (69 = A 440).
float midiHz(float note);

}  // namespace ag
