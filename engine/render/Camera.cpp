/*
 * Picks the scene's rendering camera and converts between world, viewport and screen space. The
 * screen functions scale by screenSize() and hand over to the viewport ones, which work from the
 * object's pose, the field of view and the aspect, not from the matrices.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"

namespace orv {

void Camera::reflect(Reflector<Camera>& r) {
    r.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("useOcclusionCulling", &Camera::useOcclusionCulling)
        .field("depth", &Camera::depth)
        .field("clearColor", &Camera::clearColor);
}
ORV_COMPONENT(Camera);

Camera* Camera::main(const Scene& scene) {
    Camera* best = nullptr;
    // On equal depth the camera found first stays.
    for (Camera* c : scene.findComponents<Camera>())
        if (!best || c->depth > best->depth) best = c;
    return best;
}

vec2 Camera::screenSize() const {
    vec2 s = world().input.screenSize();
    // At least 1 by 1, so that aspect() and the screen conversions never divide by zero.
    return glm::max(s, vec2(1));
}

float Camera::aspect() const {
    vec2 s = screenSize();
    return s.x / s.y;
}

vec3 Camera::position() const { return object().position(); }

mat4 Camera::viewMatrix() const {
    // The game's frame looks down +z; OpenGL's view space looks down -z.
    mat4 pose = glm::translate(mat4(1), object().position()) * glm::mat4_cast(object().rotation());
    return glm::scale(mat4(1), vec3(1, 1, -1)) * glm::inverse(pose);
}

mat4 Camera::projectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

vec3 Camera::viewportToWorldPoint(vec3 v) const {
    float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
    // Half the view's height grows with distance: at 60 degrees and z = 10, the top edge (v.y = 1)
    // lies about 5.77 units above the axis.
    vec3 local((v.x * 2 - 1) * halfHeight * aspect() * v.z, (v.y * 2 - 1) * halfHeight * v.z, v.z);
    return object().position() + object().rotation() * local;
}

vec3 Camera::worldToViewportPoint(vec3 p) const {
    vec3 local = glm::inverse(object().rotation()) * (p - object().position());
    float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
    // A point level with the camera has no projection; the depth of 0 makes seesPoint() reject it.
    if (local.z == 0) return vec3(0.5f, 0.5f, 0);
    float nx = local.x / (local.z * halfHeight * aspect());
    float ny = local.y / (local.z * halfHeight);
    return vec3(nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, local.z);
}

vec3 Camera::screenToWorldPoint(vec3 s) const {
    vec2 size = screenSize();
    return viewportToWorldPoint(vec3(s.x / size.x, s.y / size.y, s.z));
}

vec3 Camera::worldToScreenPoint(vec3 p) const {
    vec3 v = worldToViewportPoint(p);
    vec2 size = screenSize();
    return vec3(v.x * size.x, v.y * size.y, v.z);
}

bool Camera::seesPoint(vec3 p) const {
    const vec3 v = worldToViewportPoint(p);
    // Behind the camera both signs flip and x and y can still land within 0 to 1, so z must be
    // tested too. The clip planes are not.
    return v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1 && v.z > 0;
}

Ray Camera::viewportPointToRay(vec2 v) const {
    vec3 onNear = viewportToWorldPoint(vec3(v, nearClipPlane));
    return {onNear, glm::normalize(onNear - object().position())};
}

Ray Camera::screenPointToRay(vec2 pixel) const {
    vec2 size = screenSize();
    return viewportPointToRay(pixel / size);
}

}  // namespace orv
