#pragma once
// The frame-rate limit a screen gets: the limit at the base resolution scaled
// down by how many more pixels the screen has (halves round to even), kept
// between the minimum and the maximum. 1920 x 1080 gives 60, 2560 x 1440 34.
#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"

namespace orv {

inline int frameRateForScreen(vec2 screen, int baseWidth, int baseHeight, int maxFrameRate, int minFrameRate) {
    const double ratio = double(screen.x) * double(screen.y) / (double(baseWidth) * double(baseHeight));
    if (!(ratio > 0)) return maxFrameRate;  // no screen size known yet
    const int limit = int(std::nearbyint(maxFrameRate / ratio));
    return std::clamp(limit, minFrameRate, maxFrameRate);
}

}  // namespace orv
