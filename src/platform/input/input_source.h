#pragma once

#include <cstdint>
#include <vector>

#include "platform/input/input_event.h"

namespace altar {

// Where input comes from: the window (the player) or a script (automation, tests, replays).
// Once per frame the input service asks every source for the events of that frame.
class InputSource {
  public:
    virtual ~InputSource() = default;
    // Appends the events that happened since the last call; `frame` is the frame they
    // belong to (the world's frame count).
    virtual void poll(std::int64_t frame, std::vector<InputEvent>& out) = 0;
};

}  // namespace altar
