/*
 * Rotation and interpolation helpers, with angles taken and returned in degrees. fromEuler and
 * toEuler must agree on one rotation order, so a change to either needs the same change in the
 * other.
 */
#include "engine/core/MathUtil.h"

#include <cmath>

namespace orv::math {

quat fromEuler(vec3 d) {
    vec3 r = glm::radians(d);
    quat qx = glm::angleAxis(r.x, right);
    quat qy = glm::angleAxis(r.y, up);
    quat qz = glm::angleAxis(r.z, forward);
    // Products apply from right to left: the turn about z comes first, then x, then y.
    return qy * qx * qz;
}

static float wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which this brings back to 0.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

vec3 toEuler(const quat& q) {
    // Inverse of fromEuler: R = Ry * Rx * Rz.
    mat4 m = glm::mat4_cast(glm::normalize(q));
    // m[col][row]; for R = Ry Rx Rz: m[2][1] = -sin(x)
    float sx = -m[2][1];
    // Rounding can push the value just past 1, where asin would return NaN.
    sx = sx > 1 ? 1 : (sx < -1 ? -1 : sx);
    float x = std::asin(sx);
    float y, z;
    // Near x = 90 or -90 degrees both arguments of each atan2 approach zero, so y and z can no
    // longer be told apart.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // gimbal lock: put all of the remaining turn into y
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

quat lookRotation(vec3 f, vec3 u) {
    if (glm::length(f) < 1e-6f) return quat(1, 0, 0, 0);
    f = glm::normalize(f);
    // With u almost parallel to f the cross product below would vanish, so another axis stands in.
    if (std::abs(glm::dot(f, glm::normalize(u))) > 0.9999f) u = std::abs(f.y) > 0.9f ? forward : up;
    vec3 r = glm::normalize(glm::cross(u, f));
    vec3 nu = glm::cross(f, r);
    glm::mat3 m(r, nu, f);
    return glm::quat_cast(m);
}

float moveTowards(float c, float t, float d) {
    if (std::abs(t - c) <= d) return t;
    return c + (t > c ? d : -d);
}

vec3 moveTowards(vec3 c, vec3 t, float d) {
    vec3 delta = t - c;
    float len = glm::length(delta);
    // Returning t itself avoids overshooting, and the zero test prevents a division by zero when d
    // is negative.
    if (len <= d || len == 0) return t;
    return c + delta / len * d;
}

float deltaAngle(float from, float to) {
    // The result lies in (-180, 180]: from 350 to 10 the difference is -340, which becomes 20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

float angle(vec3 a, vec3 b) {
    float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-9f || lb < 1e-9f) return 0;
    float c = glm::dot(a, b) / (la * lb);
    // Keeps rounding from taking the cosine outside acos's domain.
    c = c > 1 ? 1 : (c < -1 ? -1 : c);
    return glm::degrees(std::acos(c));
}

float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }

quat slerp(const quat& a, const quat& b, float t) { return glm::slerp(a, b, clamp01(t)); }

}  // namespace orv::math
