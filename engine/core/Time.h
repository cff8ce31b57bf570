#pragma once
#include <cstdint>

namespace orv {

// Game time advances by the frame time times the time scale; a scale of 0
// stands everything still (timers, timed sequences, physics steps).
struct Time {
    double time = 0;           // game time in seconds
    double unscaledTime = 0;   // real time of the frames, unaffected by the scale
    float deltaTime = 0;       // this frame's game time step; the physics step inside fixedUpdate
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3;  // a longer frame is cut to this
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace orv
