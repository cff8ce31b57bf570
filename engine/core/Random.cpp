#include "engine/core/Random.h"

namespace orv {

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    uint64_t n = uint64_t(int64_t(hi) - lo);
    // Rejection keeps the draw unbiased and the same on every standard library.
    uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    uint64_t r;
    do r = gen_();
    while (r >= limit);
    return int(int64_t(lo) + int64_t(r % n));
}

float Random::range(float lo, float hi) {
    float u = float(gen_() >> 40) / float((1u << 24) - 1);  // [0, 1] in 24-bit steps
    return lo + (hi - lo) * u;
}

int Random::nextIndex(int count, int last) {
    if (count <= 1) return 0;
    if (last < 0 || last >= count) return range(0, count);
    int i = range(0, count - 1);  // skip over `last` so it is never drawn
    return i >= last ? i + 1 : i;
}

}  // namespace orv
