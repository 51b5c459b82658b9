#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/input/input_event.h"

namespace altar {

// A recorded run: the program and content it was made with, the seed, the clock at the start,
// every frame's time and every input event with the frame it was applied in. Replaying it with
// the same content and the same starting data gives the same run, frame for frame. It holds
// nothing but input and timing: no save data, no text from outside the game.
//
// The file is text, one item a line, written as the run plays:
//     altarcraft-recording 2
//     version 0.1.0
//     content 9a3f04c2d17e6b58
//     seed 7
//     clock 63900000000
//     block 0
//     event 1 key down SPACE
//     frame 1 0.016666668
//     notice 1
//     ...
//     block 60
//     ...
//     end 240
// A frame's events come before its frame line. "block N" closes a block of lines that was
// written out in one piece after frame N; "notice N" says the crash notice was shown after
// frame N (0: before the first frame). A run that never ended cleanly has no end line: its
// lines after the last block line may be cut short and are ignored.
struct Recording {
    // The world cuts every frame to this many seconds, so no recorded frame is longer.
    static constexpr float kMaxFrameTime = 0.25f;
    // Event positions (pixels) and wheel notches beyond this are not something a screen sends.
    static constexpr float kMaxEventCoordinate = 1.0e6f;

    std::string programVersion;
    std::string contentHash;
    std::uint64_t seed = 1;
    std::int64_t clockStart = 0;                     // second count at the start of the run
    std::vector<float> frameTimes;                   // frame n is frameTimes[n - 1]
    std::multimap<std::int64_t, InputEvent> events;  // by frame, in order within a frame
    std::set<std::int64_t> notices;                  // frames after which the notice showed
    bool complete = true;  // false: the run never ended cleanly (read up to its last block)

    std::string toText() const;
    // Empty, with the reason in `error`, when the text is not a recording.
    static std::optional<Recording> fromText(const std::string& text, std::string& error);

    // The lines a streamed recording starts with (up to and with "block 0").
    std::string headerText() const;
};

// The one-line forms of a recording's lines, appended to `out` without a temporary string,
// for the recorder that writes them while the run plays.
void appendFrameLine(std::string& out, std::int64_t frame, float seconds);
void appendEventLine(std::string& out, std::int64_t frame, const InputEvent& event);
void appendCountLine(std::string& out, const char* word, std::int64_t frame);

// A second count of the clock a recording may start at: year 1 to the end of year 9999.
inline constexpr std::int64_t kLastClockSecond = 315537897599;

}  // namespace altar
