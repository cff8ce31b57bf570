/*
 * Measures the distance to a shape's core, then subtracts the radius.
 */
#include "Shapes.h"

#include <algorithm>

namespace ag {

float sdCircle(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float sdCapsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
    glm::vec2 pa = p - a, ba = b - a;
    // The floor on the divisor avoids 0 / 0 when a equals b; the capsule is then a circle.
    float t = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-9f), 0.0f, 1.0f);
    return glm::length(pa - ba * t) - radius;
}

float sdRoundBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius) {
    // Shrinking the box by radius keeps the rounded outline within half.
    glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

}  // namespace ag
