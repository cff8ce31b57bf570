#include "Nightmare.h"

#include <algorithm>
#include <cmath>

#include "Noise.h"

namespace ag {

namespace {

float clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }

// How wet with blood a point is (0..1): a few large splashes with ragged
// edges, the drops flung round them and, on walls, smears running down.
float bloodAt(float u, float v, const Nightmare& n) {
    const float ragged = 0.22f * fbm(u, v, 12, 12, 4, n.seed + 2);
    const Cell big = worley(u, v, 3, 3, n.seed + 3);
    const float radius = 0.45f * n.blood * (0.5f + hashUnit(static_cast<int>(big.id), 1, n.seed + 4));
    float wet = (big.id % 3u) == 0u ? clamp01((radius - big.f1 + ragged) * 10.0f) : 0.0f;
    const Cell drop = worley(u, v, 28, 28, n.seed + 5);
    const bool flung = (drop.id % 7u) == 0u && big.f1 < radius + 0.25f && (big.id % 3u) == 0u;
    if (flung) wet = std::max(wet, clamp01((0.22f - drop.f1) * 12.0f));
    if (n.runs > 0) {
        const int columns = 32;
        const int column = static_cast<int>(u * columns);
        if (hashUnit(column, 0, n.seed + 6) < n.runs * 0.4f) {
            // A smear that wanders a little, thick where most ran down.
            const float wander = 0.18f * gradientNoise(static_cast<float>(column), v * 12.0f, columns, 12, n.seed + 9);
            const float across = std::fabs(u * columns - static_cast<float>(column) - 0.5f + wander);
            const float along = valueNoise(static_cast<float>(column) + 0.5f, v * 6.0f, columns, 6, n.seed + 7);
            const float width = 0.1f + 0.3f * clamp01((along - 0.5f) * 3.0f);
            wet = std::max(wet, 0.85f * clamp01((along - 0.55f) * 6.0f) * clamp01((width - across) * 12.0f));
        }
    }
    return wet;
}

}  // namespace

Image nightmare(Image img, const Nightmare& n) {
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(img.width);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(img.height);
            glm::vec4& pixel = img.at(x, y);
            glm::vec3 c(pixel);
            // Sick and dim: washed out towards a brownish green, and grimy.
            c = glm::mix(c, glm::vec3(luma(c)) * glm::vec3(0.95f, 0.9f, 0.72f), 0.4f);
            const float dirt = 0.5f + 0.5f * fbm(u, v, 3, 3, 5, n.seed + 1);
            c *= 1.0f - n.grime * (0.3f + 0.45f * dirt);
            // Blood, fresher in places, dried almost black in others.
            const float age = 0.5f + 0.5f * fbm(u, v, 6, 6, 3, n.seed + 8);
            const glm::vec3 blood = glm::mix(rgb(0x520605), rgb(0x1c0403), age);
            c = glm::mix(c, blood * (0.85f + 0.15f * luma(c)), 0.92f * bloodAt(u, v, n));
            pixel = opaque(c);
        }
    return img;
}

}  // namespace ag
