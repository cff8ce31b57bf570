#pragma once
// The animation service: advances every active Animation and Animator once a
// frame (after the updates and timed sequences, before the late updates) by
// the game's frame time, so a time scale of 0 holds them, and turns the
// HeadLookAt bones after the late updates. Headless and windowed alike.
#include "engine/core/Service.h"

namespace orv {

class AnimationService : public Service {
public:
    explicit AnimationService(World& world) : world_(world) {}
    void frame(float dt) override;
    void lateFrame(float dt) override;

private:
    World& world_;
};

}  // namespace orv
