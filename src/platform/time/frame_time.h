#pragma once

#include <cstdint>

namespace altar {

// Waits and timers treat anything within this many seconds of their end as done, so that
// a 0.3 s wait at 0.1 s frames ends on the third frame despite float rounding of the sums.
inline constexpr float kTimeTolerance = 1e-5f;

// Time as the game sees it during one frame. Scaled values follow the time scale (0 while
// the level is paused); unscaled ones always follow the wall clock or the fixed step.
struct FrameTime {
    float deltaTime = 0;          // scaled seconds of this frame
    float unscaledDeltaTime = 0;  // seconds of this frame before scaling
    float timeScale = 1;
    double time = 0;               // scaled seconds since the run began
    double unscaledTime = 0;       // unscaled seconds since the run began
    std::int64_t frameCount = 0;   // frames begun so far; the first frame is 1
    float fixedDeltaTime = 0.02f;  // scaled seconds of one physics step
    float fixedTime = 0;           // scaled seconds simulated by physics steps
};

}  // namespace altar
