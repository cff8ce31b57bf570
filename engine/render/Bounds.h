#pragma once
// Axis-aligned boxes and the view frustum, for culling and for picking lights.
#include <cfloat>

#include "engine/core/MathUtil.h"

namespace orv {

struct Aabb {
    vec3 min{FLT_MAX}, max{-FLT_MAX};

    bool empty() const { return min.x > max.x; }
    vec3 center() const { return (min + max) * 0.5f; }
    void add(vec3 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void add(const Aabb& b) {
        min = glm::min(min, b.min);
        max = glm::max(max, b.max);
    }
    float distanceSquaredTo(vec3 p) const {
        vec3 d = glm::max(glm::max(min - p, p - max), vec3(0));
        return glm::dot(d, d);
    }
    // The box around the box (bmin, bmax) moved by `m`.
    static Aabb transformed(vec3 bmin, vec3 bmax, const mat4& m);
};

struct Frustum {
    vec4 planes[6];  // inside: dot(plane.xyz, p) + plane.w >= 0
    static Frustum fromViewProjection(const mat4& viewProj);
    bool intersects(const Aabb& box) const;
};

}  // namespace orv
