/*
 * Draws shapes by distance: line and disc visit each pixel of a padded box, measure from its
 * centre to the shape's edge, and let coverage turn that into an opacity for blend. Later calls
 * paint over earlier ones, so the order of drawing matters.
 */
#include "Image.h"

#include <algorithm>
#include <cmath>

namespace ag {

Image::Image(int w, int h, glm::vec4 fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}

// C++ keeps the sign in %, hence the second step: with width 8, x = -3 stays -3 and becomes 5.
// Both sizes must be above zero.
glm::vec4& Image::at(int x, int y) {
    x %= width;
    y %= height;
    if (x < 0) x += width;
    if (y < 0) y += height;
    return pixels[static_cast<size_t>(y) * width + x];
}

void Image::blend(int x, int y, glm::vec4 color, float cover) {
    float a = std::clamp(color.a * cover, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    // Has to come before at(), which would wrap the pixel to the opposite edge.
    if (!wraps && (x < 0 || y < 0 || x >= width || y >= height)) return;
    glm::vec4& d = at(x, y);
    // Colours are stored without their alpha multiplied in, hence the division: 0.5 over 0.5 gives
    // alpha 0.75 and two thirds of the new colour.
    float outA = a + d.a * (1.0f - a);
    glm::vec3 c = (glm::vec3(color) * a + glm::vec3(d) * d.a * (1.0f - a)) / std::max(outA, 1e-6f);
    d = glm::vec4(c, outA);
}

void Image::line(glm::vec2 a, glm::vec2 b, float w, glm::vec4 color) {
    float r = w * 0.5f;
    int x0 = static_cast<int>(std::floor(std::min(a.x, b.x) - r - 1)),
        x1 = static_cast<int>(std::ceil(std::max(a.x, b.x) + r + 1));
    int y0 = static_cast<int>(std::floor(std::min(a.y, b.y) - r - 1)),
        y1 = static_cast<int>(std::ceil(std::max(a.y, b.y) + r + 1));
    glm::vec2 ab = b - a;
    // Keeps a line with equal ends from dividing by zero; it becomes a round dot.
    float len2 = std::max(glm::dot(ab, ab), 1e-6f);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            glm::vec2 p(x + 0.5f, y + 0.5f);
            float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
            float d = glm::length(p - (a + ab * t)) - r;
            blend(x, y, color, coverage(d));
        }
    }
}

void Image::disc(glm::vec2 c, float radius, glm::vec4 color, float soft) {
    int x0 = static_cast<int>(std::floor(c.x - radius - soft - 1)),
        x1 = static_cast<int>(std::ceil(c.x + radius + soft + 1));
    int y0 = static_cast<int>(std::floor(c.y - radius - soft - 1)),
        y1 = static_cast<int>(std::ceil(c.y + radius + soft + 1));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - c) - radius;
            // With radius 10 and soft 4, coverage falls from 1 at 8 pixels to 0 at 12.
            blend(x, y, color, coverage(d / std::max(soft, 1e-3f)));
        }
    }
}

glm::vec3 rgb(uint32_t hex) {
    return glm::vec3(static_cast<float>((hex >> 16) & 0xff), static_cast<float>((hex >> 8) & 0xff),
                     static_cast<float>(hex & 0xff)) /
           255.0f;
}

float luma(glm::vec3 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

float coverage(float signedDistance) { return std::clamp(0.5f - signedDistance, 0.0f, 1.0f); }

}  // namespace ag
