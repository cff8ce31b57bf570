/*
 * Each aim call derives a wanted turn from the bone's unturned base rotation, moves the kept turn
 * toward it and writes base times turn to the bone. The result is remembered, so the next call can
 * tell it from a fresh pose; without that, each frame's turn would pile onto the last.
 */
#include "engine/anim/HeadLookAt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace orv {

namespace {

// The rotation of +Z toward `dir` (bone space), by at most `limit` degrees.
quat limitedTurn(vec3 dir, float limit) {
    float angle = math::angle(math::forward, dir);
    if (angle < 1e-4f) return quat(1, 0, 0, 0);
    vec3 axis = glm::cross(math::forward, dir);
    // Straight behind: turn about up, like a head would.
    axis = glm::length(axis) < 1e-6f ? math::up : glm::normalize(axis);
    return glm::angleAxis(glm::radians(std::min(angle, limit)), axis);
}

// A quaternion and its negative are the same rotation, hence the absolute value; the cap at 1
// keeps rounding from making acos return NaN.
float angleBetween(const quat& a, const quat& b) {
    float d = std::min(1.0f, std::abs(glm::dot(a, b)));
    return glm::degrees(2.0f * std::acos(d));
}

quat rotateTowards(const quat& from, const quat& to, float maxDegrees) {
    float angle = angleBetween(from, to);
    // At speed 180 and dt 1/60 the step is 3 degrees, so turns 90 degrees apart slerp by 1/30.
    if (angle <= maxDegrees || angle < 1e-4f) return to;
    return glm::slerp(from, to, maxDegrees / angle);
}

}  // namespace

void HeadLookAt::aim(float dt) {
    SceneObject* b = bone.get();
    if (!b) return;
    // Anything but our own last rotation is a new pose to look from.
    if (!turned_ || b->localRotation() != written_) base_ = b->localRotation();

    quat wanted{1, 0, 0, 0};
    const SceneObject* t = target.get();
    if (t || useTargetPoint) {
        vec3 point = t ? t->position() : targetPoint;
        quat parent = b->parent() ? b->parent()->rotation() : quat(1, 0, 0, 0);
        // Measured from base_, not from the bone's present rotation, so the turn already applied
        // doesn't feed back into the next one.
        vec3 dir = glm::inverse(parent * base_) * (point - b->position());
        if (glm::length(dir) > 1e-5f)
            wanted = glm::slerp(quat(1, 0, 0, 0), limitedTurn(glm::normalize(dir), maxAngle), math::clamp01(weight));
    }
    turn_ = speed > 0 ? rotateTowards(turn_, wanted, speed * dt) : wanted;
    b->setLocalRotation(base_ * turn_);
    written_ = b->localRotation();
    turned_ = true;
}

void HeadLookAt::onDisable() {
    SceneObject* b = bone.get();
    // A pose written by something else since the last aim is left as it is.
    if (turned_ && b && b->localRotation() == written_) b->setLocalRotation(base_);
    turn_ = quat(1, 0, 0, 0);
    turned_ = false;
}

void HeadLookAt::reflect(Reflector<HeadLookAt>& r) {
    r.field("bone", &HeadLookAt::bone)
        .field("target", &HeadLookAt::target)
        .field("targetPoint", &HeadLookAt::targetPoint)
        .field("useTargetPoint", &HeadLookAt::useTargetPoint)
        .field("weight", &HeadLookAt::weight)
        .field("maxAngle", &HeadLookAt::maxAngle)
        .field("speed", &HeadLookAt::speed);
}

ORV_COMPONENT(HeadLookAt);

}  // namespace orv
