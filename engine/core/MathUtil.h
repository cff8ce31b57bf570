#pragma once
// Vector math for the game: glm types with the engine's conventions.
// Y is up, Z is forward, angles given to and read from the game are Euler
// angles in degrees, applied in the order Z, then X, then Y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace orv {

using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;
using glm::mat4;

namespace math {

inline constexpr vec3 up{0, 1, 0};
inline constexpr vec3 forward{0, 0, 1};
inline constexpr vec3 right{1, 0, 0};

quat fromEuler(vec3 degrees);
vec3 toEuler(const quat& q);  // each angle in [0, 360)
quat lookRotation(vec3 forwardDir, vec3 upDir = up);

float moveTowards(float current, float target, float maxDelta);
vec3 moveTowards(vec3 current, vec3 target, float maxDelta);
// Signed shortest difference between two angles in degrees, in (-180, 180].
float deltaAngle(float from, float to);
// Angle in degrees between two directions.
float angle(vec3 a, vec3 b);
float lerp(float a, float b, float t);
inline float clamp01(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }
// Spherical interpolation with the factor clamped to [0, 1].
quat slerp(const quat& a, const quat& b, float t);

}  // namespace math
}  // namespace orv
