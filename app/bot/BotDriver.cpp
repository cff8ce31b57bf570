/*
 * Turns the bot's aims into player input: look movement, a move axis and key states. Turning works
 * by feedback: each call measures the angle still left and feeds in a clamped part of it, so a
 * large turn takes repeated calls. beginFrame ends the taps of the frame before, so it has to run
 * before new ones are made, while held keys stay down until released.
 */
#include "app/bot/BotDriver.h"

#include <algorithm>
#include <cmath>

#include "app/bot/BotPlanner.h"
#include "engine/core/World.h"
#include "player/MobileFPS.h"

namespace orv::bot {

namespace {

float yawOf(vec3 d) { return glm::degrees(std::atan2(d.x, d.z)); }
// Rounding can push the normalized y just past 1, where asin gives NaN, hence the clamp.
float pitchOf(vec3 d) { return glm::degrees(std::asin(std::clamp(glm::normalize(d).y, -1.0f, 1.0f))); }
// Picks the shorter way round: from 170 to -170 degrees the difference of -340 becomes 20.
float wrap(float degrees) { return std::remainder(degrees, 360.0f); }

}  // namespace

void BotDriver::beginFrame() {
    Input& in = planner_.world().input;
    for (const std::string& k : tapped_) in.deviceKey(k, false);
    tapped_.clear();
}

void BotDriver::turn(float yawDegrees, float pitchDegrees) {
    MobileFPS* c = planner_.controller();
    if (!c || c->cameraRotationSpeed <= 0) return;
    // The stick's look turns cameraRotationSpeed degrees a frame-second per pixel.
    const float perPixel = c->cameraRotationSpeed * frameTime_;
    planner_.world().input.addLook(vec2(yawDegrees, pitchDegrees) / perPixel);
}

void BotDriver::walkTowards(vec3 point, float speed) {
    SceneObject* p = planner_.player();
    if (!p) return;
    vec3 to = point - p->position();
    to.y = 0;
    // A point straight above or below leaves no heading, and normalizing zero would give NaN.
    if (glm::length(to) < 1e-4f) return stop();
    to = glm::normalize(to);
    const vec3 facing = p->forward();
    const float error = wrap(yawOf(to) - yawOf(facing));
    const float pitch = pitchOf(planner_.view());
    turn(std::clamp(error, -15.0f, 15.0f), std::clamp(-pitch, -6.0f, 6.0f));
    // The stick pushes where the point lies from the way the body faces now.
    const vec3 right = p->right();
    // A point square to the right gives (1, 0), so the walk heads there sideways while the body is
    // still turning.
    vec2 axis(glm::dot(to, vec3(right.x, 0, right.z)), glm::dot(to, vec3(facing.x, 0, facing.z)));
    if (glm::length(axis) > 1e-4f) axis = glm::normalize(axis) * speed;
    planner_.world().input.setMoveAxis(axis);
}

void BotDriver::stop() { planner_.world().input.setMoveAxis(vec2(0)); }

bool BotDriver::lookAt(vec3 point, float rate) {
    SceneObject* p = planner_.player();
    if (!p) return false;
    const vec3 to = point - planner_.eye();
    if (glm::length(to) < 1e-4f) return true;
    const float yawError = wrap(yawOf(to) - yawOf(p->forward()));
    const float pitchError = pitchOf(to) - pitchOf(planner_.view());
    turn(std::clamp(yawError, -rate, rate), std::clamp(pitchError, -rate, rate));
    // The errors predate this call's turn, so a turn that reaches the point is reported by the
    // next call.
    return std::abs(yawError) < 1.5f && std::abs(pitchError) < 1.5f;
}

void BotDriver::tap(const std::string& key) {
    planner_.world().input.deviceKey(key, true);
    tapped_.push_back(key);
}

void BotDriver::hold(const std::string& key) {
    if (std::find(held_.begin(), held_.end(), key) != held_.end()) return;
    planner_.world().input.deviceKey(key, true);
    held_.push_back(key);
}

void BotDriver::release(const std::string& key) {
    auto it = std::find(held_.begin(), held_.end(), key);
    // A key that is only tapped is not in held_, so its press is left to beginFrame.
    if (it == held_.end()) return;
    planner_.world().input.deviceKey(key, false);
    held_.erase(it);
}

void BotDriver::releaseAll() {
    stop();
    while (!held_.empty()) release(held_.back());
}

}  // namespace orv::bot
