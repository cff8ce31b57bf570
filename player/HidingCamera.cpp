/*
 * Turns the camera of a hiding place, by the player's input or, during a catch, toward the enemy.
 * Enabling it restores the rest pose and the starting yaw. Each unpaused update then takes one of
 * two paths: a catch steers the view and ends the update, so input cannot pull it away, and
 * otherwise look input adds to rotationY, from which the camera's rotation is rebuilt.
 */
#include "player/HidingCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "game/Paused.h"
#include "game/PlayerStatus.h"
#include "game/SettingsKeys.h"

namespace orv {

namespace {

// `from` turned toward `to` (both unit vectors) by at most `maxRadians`.
vec3 rotateTowards(vec3 from, vec3 to, float maxRadians) {
    // Rounding can push the dot product of unit vectors slightly past 1, where acos gives NaN.
    float angle = std::acos(std::clamp(glm::dot(from, to), -1.0f, 1.0f));
    if (angle <= maxRadians || angle < 1e-6f) return to;
    vec3 axis = glm::cross(from, to);
    if (glm::length(axis) < 1e-6f) axis = math::up;  // straight behind: turn about the vertical
    return glm::angleAxis(maxRadians, glm::normalize(axis)) * from;
}

}  // namespace

void HidingCamera::onEnable() {
    // The first turn replaces the rest pose with a pure yaw from this value. With the default
    // angles, half turns about three perpendicular axes cancel out, so the rest pose equals a yaw
    // of 0 and the view does not jump.
    rotationY = ResRotNew;
    if (playerCamera) playerCamera->setLocalRotation(math::fromEuler(vec3(XReser, YReser, ZReser)));
}

void HidingCamera::update() {
    if (Paused::IsPaused) return;
    cameraRotationSpeed = world().settings().readFloat("sensitivity", 2);
    const orv::PlayerStatus* status = Status.get();
    if (status && status->IsJumpscared) {
        if (status->LookAtOrvella) turnTo(Orvella.get());
        else if (status->LookAtGrandpa) turnTo(Grandpa.get());
        return;
    }

    const Input& input = world().input;
    if (float dx = input.lookDelta().x; dx != 0) turnBy(dx);  // the mouse and the right stick
    if (input.touches().empty()) {
        activeTouchId = -1;
        return;
    }
    const float half = std::floor(input.screenSize().x / 2);
    for (const Touch& t : input.touches()) {
        if (!(t.position.x > half)) continue;
        if (t.phase == TouchPhase::Began && activeTouchId == -1) activeTouchId = t.fingerId;
        else if (t.phase == TouchPhase::Moved && t.fingerId == activeTouchId) turnBy(t.deltaPosition.x);
        else if (t.phase == TouchPhase::Ended && t.fingerId == activeTouchId) activeTouchId = -1;
    }
}

// Hidden, the view turns about its own up axis only, all the way round.
void HidingCamera::turnBy(float dx) {
    rotationY += cameraRotationSpeed * dx * time().deltaTime;
    if (playerCamera) playerCamera->setLocalRotation(math::fromEuler(vec3(0, rotationY, 0)));
}

void HidingCamera::turnTo(const SceneObject* target) {
    SceneObject* cam = playerCamera.get();
    if (!cam || !target) return;
    vec3 wanted = target->position() - cam->position();
    // A target at the camera's own position has no direction to normalize.
    if (glm::length(wanted) < 1e-5f) return;
    vec3 forward = cam->forward();
    // 15 radians per second: at 60 frames per second a step is at most 0.25 radians, about 14
    // degrees.
    float maxAngle = 15 * time().deltaTime;
    vec3 turned = rotateTowards(forward, glm::normalize(wanted), maxAngle);
    cam->setRotation(math::lookRotation(turned));
}

void HidingCamera::reflect(Reflector<HidingCamera>& r) {
    using H = HidingCamera;
    r.field("cameraRotationSpeed", &H::cameraRotationSpeed).field("playerCamera", &H::playerCamera);
    r.field("XReser", &H::XReser).field("YReser", &H::YReser).field("ZReser", &H::ZReser);
    r.field("ResRotNew", &H::ResRotNew).field("Status", &H::Status);
    r.field("Orvella", &H::Orvella).field("Grandpa", &H::Grandpa);
}
ORV_COMPONENT(HidingCamera);

}  // namespace orv
