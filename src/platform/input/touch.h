#pragma once

#include "platform/math/vec.h"

namespace altar {

// One finger on a touch screen, as seen during one frame. A touch that ended is still listed
// in the frame it ended (phase Ended) and gone from the next.
struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended };
    int id = 0;
    Vec2 position;  // screen pixels, top-left origin
    Vec2 delta;     // movement during this frame
    Phase phase = Phase::Began;
};

}  // namespace altar
