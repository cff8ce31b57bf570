#pragma once
// The bot's hands: it turns "walk that way, look at that point, press that
// key" into the input a keyboard, a mouse or a stick would give, written into
// the world's input before each frame (the same calls the runner's input
// script makes: the movement axis, the look, the keys).
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"

namespace orv::bot {

class BotPlanner;

class BotDriver {
public:
    BotDriver(BotPlanner& planner, float frameTime) : planner_(planner), frameTime_(frameTime) {}

    // Called first in every frame: lets go of the keys tapped last frame.
    void beginFrame();

    // Walks towards `point` (full stick, or `speed` of it), turning the view
    // that way, level.
    void walkTowards(vec3 point, float speed = 1);
    void stop();
    // Turns the view onto `point`, at most `rate` degrees a frame; true once it rests there.
    bool lookAt(vec3 point, float rate = 12);
    // A key pressed this frame and let go the next.
    void tap(const std::string& key);
    // A key held down until `release`.
    void hold(const std::string& key);
    void release(const std::string& key);
    void releaseAll();

private:
    // Turns the view by these degrees (yaw to the right, pitch up) as a stick's look would.
    void turn(float yawDegrees, float pitchDegrees);

    BotPlanner& planner_;
    float frameTime_;
    std::vector<std::string> tapped_, held_;
};

}  // namespace orv::bot
