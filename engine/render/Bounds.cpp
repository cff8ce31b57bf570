/*
 * Fits boxes around transformed boxes and tests boxes against a view's six planes.
 */
#include "engine/render/Bounds.h"

namespace orv {

Aabb Aabb::transformed(vec3 bmin, vec3 bmax, const mat4& m) {
    vec3 center = vec3(m * vec4((bmin + bmax) * 0.5f, 1));
    vec3 half = (bmax - bmin) * 0.5f;
    vec3 extent(0);
    // Absolute matrix columns give the furthest reach along each axis, without transforming eight
    // corners.
    for (int axis = 0; axis < 3; ++axis) extent += glm::abs(vec3(m[axis])) * half[axis];
    return {center - extent, center + extent};
}

Frustum Frustum::fromViewProjection(const mat4& vp) {
    // Rows of the matrix combined (Gribb and Hartmann).
    const mat4 t = glm::transpose(vp);
    Frustum f;
    f.planes[0] = t[3] + t[0];
    f.planes[1] = t[3] - t[0];
    f.planes[2] = t[3] + t[1];
    f.planes[3] = t[3] - t[1];
    f.planes[4] = t[3] + t[2];
    f.planes[5] = t[3] - t[2];
    // Unit normals make plane results true distances.
    for (vec4& p : f.planes) p /= glm::length(vec3(p));
    return f;
}

bool Frustum::intersects(const Aabb& box) const {
    for (const vec4& p : planes) {
        // The corner furthest along the plane's normal.
        vec3 corner(p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y, p.z >= 0 ? box.max.z : box.min.z);
        // If even this corner is outside, the whole box is. Boxes near the frustum's edges may
        // pass though unseen.
        if (glm::dot(vec3(p), corner) + p.w < 0) return false;
    }
    return true;
}

}  // namespace orv
