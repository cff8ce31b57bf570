/*
 * Turns integer lattice coordinates and a seed into repeatable noise. The lattice functions wrap
 * cell indices before hashing them, so opposite edges read the same corner values and the result
 * tiles; fbm and ridged stack gradientNoise in octaves, and worley hashes wrapped cells into
 * feature points. Rng stands apart: it carries its own state, so its results depend on the order
 * of the calls.
 */
#include "Noise.h"

#include <cmath>

namespace ag {

namespace {

int wrap(int i, int n) {
    // C++ remainders keep the dividend's sign, so -1 with n = 8 gives -1 and becomes 7; n must be
    // positive.
    int r = i % n;
    return r < 0 ? r + n : r;
}

float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

uint32_t hash32(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

uint32_t hash3(int x, int y, uint32_t seed) {
    // Casting to unsigned first makes negative coordinates and overflow wrap in a defined way.
    return hash32(static_cast<uint32_t>(x) * 0x8da6b343U + static_cast<uint32_t>(y) * 0xd8163841U + seed * 0xcb1ab31fU);
}

float hashUnit(int x, int y, uint32_t seed) {
    // Only 24 bits are kept, which a float holds exactly; rounding a full 32-bit value could give
    // 1.0.
    return static_cast<float>(hash3(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

uint64_t Rng::next() {
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

float Rng::unit() { return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f); }

// Four uniforms have variance 4/12, so multiplying by the square root of 3 gives deviation 1;
// results stay within about 3.46 either way.
float Rng::gauss() {
    // Sum of four uniforms: close enough to a bell for jitter, and cheap.
    return (unit() + unit() + unit() + unit() - 2.0f) * 1.732f;
}

float valueNoise(float x, float y, int px, int py, uint32_t seed) {
    float fx = std::floor(x), fy = std::floor(y);
    int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    float tx = fade(x - fx), ty = fade(y - fy);
    int xa = wrap(x0, px), xb = wrap(x0 + 1, px), ya = wrap(y0, py), yb = wrap(y0 + 1, py);
    float a = hashUnit(xa, ya, seed), b = hashUnit(xb, ya, seed);
    float c = hashUnit(xa, yb, seed), d = hashUnit(xb, yb, seed);
    return lerp(lerp(a, b, tx), lerp(c, d, tx), ty);
}

namespace {

// Sixteen evenly spread unit gradients: as good as random angles, without trig.
struct Gradients {
    float x[16], y[16];
    Gradients() {
        for (int i = 0; i < 16; ++i) {
            x[i] = std::cos(static_cast<float>(i) * 0.39269908f);
            y[i] = std::sin(static_cast<float>(i) * 0.39269908f);
        }
    }
};
// Filled during static initialisation, so static initialisers elsewhere must not call
// gradientNoise; they could read zeros.
const Gradients kGradients;

float corner(int ix, int iy, float dx, float dy, uint32_t seed) {
    uint32_t h = hash3(ix, iy, seed) >> 28;
    return kGradients.x[h] * dx + kGradients.y[h] * dy;
}

}  // namespace

float gradientNoise(float x, float y, int px, int py, uint32_t seed) {
    float fx = std::floor(x), fy = std::floor(y);
    int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    float dx = x - fx, dy = y - fy;
    int xa = wrap(x0, px), xb = wrap(x0 + 1, px), ya = wrap(y0, py), yb = wrap(y0 + 1, py);
    float a = corner(xa, ya, dx, dy, seed), b = corner(xb, ya, dx - 1.0f, dy, seed);
    float c = corner(xa, yb, dx, dy - 1.0f, seed), d = corner(xb, yb, dx - 1.0f, dy - 1.0f, seed);
    float tx = fade(dx), ty = fade(dy);
    // A corner offset at the cell's centre is 0.7071 long, so the square root of 2 brings the
    // largest value there to 1.
    return lerp(lerp(a, b, tx), lerp(c, d, tx), ty) * 1.41421356f;
}

float fbm(float u, float v, int px, int py, int octaves, uint32_t seed, float gain) {
    float sum = 0.0f, amp = 1.0f, norm = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * gradientNoise(u * px, v * py, px, py, seed + static_cast<uint32_t>(o) * 101U);
        norm += amp;
        amp *= gain;
        // Doubling the cells doubles frequency and wrap period together, so each octave still
        // tiles over u and v from 0 to 1.
        px *= 2;
        py *= 2;
    }
    return sum / norm;
}

float ridged(float u, float v, int px, int py, int octaves, uint32_t seed) {
    float sum = 0.0f, amp = 1.0f, norm = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        float n = 1.0f - std::fabs(gradientNoise(u * px, v * py, px, py, seed + static_cast<uint32_t>(o) * 131U));
        // Squaring narrows the crests: noise 0 gives 1, noise 0.5 only 0.25.
        sum += amp * n * n;
        norm += amp;
        amp *= 0.5f;
        px *= 2;
        py *= 2;
    }
    return sum / norm;
}

Cell worley(float u, float v, int px, int py, uint32_t seed, float jitter) {
    float x = u * px, y = v * py;
    int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    Cell best{1e9f, 1e9f, 0, 0.0f, 0.0f};
    for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
            int gx = cx + i, gy = cy + j;
            // Only the hash uses wrapped indices; distances use the unwrapped cell. With px = 3
            // and x = 2.9, the neighbour gx = 3 takes cell 0's jitter but still lies between 3 and
            // 4.
            int wx = wrap(gx, px), wy = wrap(gy, py);
            uint32_t h = hash3(wx, wy, seed);
            float ox = 0.5f + jitter * (static_cast<float>(h & 0xffff) / 65535.0f - 0.5f);
            float oy = 0.5f + jitter * (static_cast<float>(h >> 16) / 65535.0f - 0.5f);
            float dx = x - (static_cast<float>(gx) + ox), dy = y - (static_cast<float>(gy) + oy);
            float d = std::sqrt(dx * dx + dy * dy);
            if (d < best.f1) {
                best.f2 = best.f1;
                best.f1 = d;
                best.id = h;
                best.du = dx;
                best.dv = dy;
            } else if (d < best.f2) {
                best.f2 = d;
            }
        }
    }
    return best;
}

}  // namespace ag
