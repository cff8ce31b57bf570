#pragma once
// Signed distances of 2D shapes (negative inside), for sprites and icons.
#include <glm/glm.hpp>

namespace ag {

float sdCircle(glm::vec2 p, glm::vec2 centre, float radius);
// A line segment thickened to a capsule of the given radius.
float sdCapsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius);
// A rectangle of half-size `half` with corners rounded by `radius`.
float sdRoundBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius);

}  // namespace ag
