#pragma once
#include <cstdint>
#include <random>

namespace orv {

// The game's one source of random draws; seedable so that runs repeat.
class Random {
public:
    explicit Random(uint64_t seed = 0x0e5e11a) : gen_(seed) {}
    void seed(uint64_t s) { gen_.seed(s); }
    // Uniform integer in [lo, hi); lo when the range is empty.
    int range(int lo, int hiExclusive);
    // Uniform float in [lo, hi].
    float range(float lo, float hi);
    float value() { return range(0.0f, 1.0f); }
    // An index in [0, count) that differs from `last` whenever count > 1.
    int nextIndex(int count, int last);

private:
    std::mt19937_64 gen_;
};

}  // namespace orv
