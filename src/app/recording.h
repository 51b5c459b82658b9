#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/input_event.h"

namespace altar {

// A recorded run: the seed, the clock at the start, every frame's time and every input event
// with the frame it was applied in. Replaying it with the same content and the same starting
// data gives the same run, frame for frame.
//
// The file is text, one item a line:
//     altarcraft-recording 1
//     seed 7
//     clock 63900000000
//     frame 1 0.016666668
//     event 1 key down SPACE
//     end 240
struct Recording {
    std::uint64_t seed = 1;
    std::int64_t clockStart = 0;                     // second count at the start of the run
    std::vector<float> frameTimes;                   // frame n is frameTimes[n - 1]
    std::multimap<std::int64_t, InputEvent> events;  // by frame, in order within a frame

    std::string toText() const;
    // Empty, with the reason in `error`, when the text is not a recording.
    static std::optional<Recording> fromText(const std::string& text, std::string& error);
};

}  // namespace altar
