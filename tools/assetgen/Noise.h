#pragma once
// Seeded random numbers and tileable noise. Everything here is a pure function
// of its arguments, so every asset comes out the same on every run.
#include <cstdint>

namespace ag {

uint32_t hash32(uint32_t x);
uint32_t hash3(int x, int y, uint32_t seed);
// A float in [0, 1) for a lattice point.
float hashUnit(int x, int y, uint32_t seed);

// A small, fast generator (splitmix64); the standard distributions are not
// guaranteed to give the same numbers across library versions.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next();
    float unit();  // [0, 1)
    float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
    int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
    float gauss();  // mean 0, deviation 1
    bool chance(float p) { return unit() < p; }

private:
    uint64_t state_;
};

// Lattice noise that wraps every (px, py) cells; x and y are in cells.
float valueNoise(float x, float y, int px, int py, uint32_t seed);     // [0, 1]
float gradientNoise(float x, float y, int px, int py, uint32_t seed);  // about [-1, 1]

// Fractal sum over texture coordinates u, v in [0, 1): the first octave has
// (px, py) cells and each further one twice as many, so the sum tiles.
float fbm(float u, float v, int px, int py, int octaves, uint32_t seed, float gain = 0.5f);
// 1 - |noise| summed the same way: sharp crests, for cracks and veins.
float ridged(float u, float v, int px, int py, int octaves, uint32_t seed);

// Cellular noise over u, v in [0, 1) with (px, py) jittered feature points.
struct Cell {
    float f1;      // distance to the nearest point, in cells
    float f2;      // distance to the second nearest
    uint32_t id;   // hash of the nearest point's cell
    float du, dv;  // offset from the nearest point, in cells
};
Cell worley(float u, float v, int px, int py, uint32_t seed, float jitter = 1.0f);

}  // namespace ag
