/*
 * Converts a recorded run to its line-based text and back. The append functions each form one
 * line, and headerText forms the opening, so a whole recording and one streamed during play share
 * the same format. fromText reads in a single pass, checks each numbered line against the count of
 * frames read so far, and moves a mark at every block line. Text without an end line is cut back
 * to that mark, while damage elsewhere refuses the whole recording.
 */
#include "app/recording.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/text/number_format.h"

namespace altar {

namespace {

// Compared as a whole line when reading, so a changed format needs a new number here; the old
// files are then refused as another format.
constexpr std::string_view kMagic = "altarcraft-recording 2";

void appendNumber(std::string& out, std::int64_t value) {
    // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
    // of room.
    char buf[24];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, result.ptr);
}

// A whole-text float, refused when out of the float range (from_chars reports it), not a
// number, or infinite.
std::optional<float> parseFiniteFloat(std::string_view text) {
    float value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Takes digits only and must use up the whole text: "7x", "-1", "+1" and values over 64 bits are
// refused.
std::optional<std::uint64_t> parseUint64(std::string_view text) {
    std::uint64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc{} || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Checks both position and scroll whatever the kind of event, so neither can carry an infinite or
// huge value into a replay.
bool withinScreenRange(const InputEvent& e) {
    auto ok = [](Vec2 v) {
        return std::isfinite(v.x) && std::isfinite(v.y) &&
               std::fabs(v.x) <= Recording::kMaxEventCoordinate &&
               std::fabs(v.y) <= Recording::kMaxEventCoordinate;
    };
    return ok(e.position) && ok(e.scroll);
}

// A name the header may hold: printable, no spaces, not empty, short.
bool isToken(std::string_view text) {
    if (text.empty() || text.size() > 64) {
        return false;
    }
    for (const char c : text) {
        // Bytes above 127 fail on either kind of platform: as signed chars they are negative and
        // below the space, as unsigned ones they are above '~'.
        if (c <= ' ' || c > '~') {
            return false;
        }
    }
    return true;
}

}  // namespace

// Without a given precision, to_chars writes the shortest text that reads back as exactly the same
// float, so the replay steps by the same times as the run did.
void appendFrameLine(std::string& out, std::int64_t frame, float seconds) {
    char buf[32];
    out += "frame ";
    appendNumber(out, frame);
    out += ' ';
    const auto result = std::to_chars(buf, buf + sizeof buf, seconds);
    out.append(buf, result.ptr);
    out += '\n';
}

void appendEventLine(std::string& out, std::int64_t frame, const InputEvent& event) {
    out += "event ";
    appendNumber(out, frame);
    out += ' ';
    out += formatInputEvent(event);
    out += '\n';
}

void appendCountLine(std::string& out, const char* word, std::int64_t frame) {
    out += word;
    out += ' ';
    appendNumber(out, frame);
    out += '\n';
}

// The closing "block 0" is what ends the header for fromText, so it must stay last.
std::string Recording::headerText() const {
    std::string out(kMagic);
    out += "\nversion " + programVersion + "\n";
    out += "content " + contentHash + "\n";
    out += "seed " + std::to_string(seed) + "\n";
    out += "clock " + std::to_string(clockStart) + "\n";
    // Written ahead of "block 0" so that it belongs to the first closed block and survives even if
    // the run stops before the next one.
    if (notices.count(0) > 0) {
        out += "notice 0\n";
    }
    out += "block 0\n";
    return out;
}

// Frames count from 1 while the vector counts from 0: frameTimes[0] is written as frame 1. The
// order within a frame, events, then the frame line, then its notice, is the one fromText insists
// on.
std::string Recording::toText() const {
    std::string out = headerText();
    for (std::size_t i = 0; i < frameTimes.size(); ++i) {
        const auto frame = static_cast<std::int64_t>(i + 1);
        auto [begin, end] = events.equal_range(frame);
        // Events with the same frame come out in the order they were inserted, which keeps a press
        // before its release.
        for (auto it = begin; it != end; ++it) {
            appendEventLine(out, frame, it->second);
        }
        appendFrameLine(out, frame, frameTimes[i]);
        if (notices.count(frame) > 0) {
            appendCountLine(out, "notice", frame);
        }
    }
    if (complete) {
        appendCountLine(out, "end", static_cast<std::int64_t>(frameTimes.size()));
    } else {
        // Ends an unfinished run with a block line, so that reading the text back keeps all its
        // frames instead of dropping them as a cut-off tail.
        appendCountLine(out, "block", static_cast<std::int64_t>(frameTimes.size()));
    }
    return out;
}

std::optional<Recording> Recording::fromText(const std::string& text, std::string& error) {
    Recording r;
    // Overrides the default of true; only a valid end line sets it again.
    r.complete = false;
    // A last line without its line break was cut off while being written.
    const std::size_t usable = text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1;
    const std::string_view all(text.data(), usable);

    bool haveVersion = false, haveContent = false, haveSeed = false, haveClock = false;
    bool header = true;    // still in the header (before "block 0")
    std::size_t kept = 0;  // frames up to the last block line
    std::size_t pos = 0;
    int number = 0;
    std::string problem;     // the first bad line, if any
    bool badMarker = false;  // it is a block or end line
    while (pos < all.size()) {
        const std::size_t eol = all.find('\n', pos);
        const std::string_view line = all.substr(pos, eol - pos);
        pos = eol + 1;
        ++number;
        // Tested before anything else, so even an empty line after the end line is an error.
        if (r.complete) {
            problem = "text after the end line";
            break;
        }
        if (number == 1) {
            if (line != kMagic) {
                problem = line.rfind("altarcraft-recording ", 0) == 0
                              ? "a recording of another format ('" + std::string(line) + "')"
                              : "not an altarcraft recording";
                break;
            }
            continue;
        }
        const auto space = line.find(' ');
        const std::string_view word = line.substr(0, space);
        const std::string_view rest =
            space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
        // Frames read so far. Events and frame lines must name the next one, current + 1; notices,
        // blocks and the end line must name current itself.
        const auto current = static_cast<std::int64_t>(r.frameTimes.size());
        // Each header item is taken once. A repeated or malformed one fails this condition and
        // drops through to an error branch below.
        if (word == "version" && header && !haveVersion && isToken(rest)) {
            r.programVersion = std::string(rest);
            haveVersion = true;
        } else if (word == "content" && header && !haveContent && isToken(rest)) {
            r.contentHash = std::string(rest);
            haveContent = true;
        } else if (word == "seed" && header && !haveSeed) {
            const auto v = parseUint64(rest);
            if (!v) {
                problem = "bad seed";
                break;
            }
            r.seed = *v;
            haveSeed = true;
        } else if (word == "clock" && header && !haveClock) {
            const auto v = parseInt64(rest);
            if (!v || *v < 0 || *v > kLastClockSecond) {
                problem = "clock start out of range";
                break;
            }
            r.clockStart = *v;
            haveClock = true;
        } else if (header && word != "block" && word != "notice") {
            problem = "the header is incomplete before '" + std::string(word) + "'";
            break;
        } else if (word == "frame") {
            const auto gap = rest.find(' ');
            const auto frame = parseInt64(rest.substr(0, gap));
            const auto dt = gap == std::string_view::npos ? std::nullopt
                                                          : parseFiniteFloat(rest.substr(gap + 1));
            // Frame numbers may not skip or repeat: with two frames read, only frame 3 passes.
            if (!frame || *frame != current + 1) {
                problem = "frame out of order";
                break;
            }
            if (!dt || *dt < 0 || *dt > kMaxFrameTime) {
                problem = "frame time not a number from 0 to 0.25";
                break;
            }
            r.frameTimes.push_back(*dt);
        } else if (word == "event") {
            const auto gap = rest.find(' ');
            const auto frame = parseInt64(rest.substr(0, gap));
            const auto event = gap == std::string_view::npos
                                   ? std::nullopt
                                   : parseInputEvent(rest.substr(gap + 1));
            if (!frame || *frame != current + 1) {
                problem = "event not for the coming frame";
                break;
            }
            if (!event || !withinScreenRange(*event)) {
                problem = "bad event";
                break;
            }
            // Equal keys are added behind those already there, so the order of the file is kept
            // within a frame.
            r.events.emplace(*frame, *event);
        } else if (word == "notice") {
            const auto frame = parseInt64(rest);
            if (!frame || *frame != current) {
                problem = "notice not after the last frame";
                break;
            }
            r.notices.insert(*frame);
        } else if (word == "block" || word == "end") {
            const auto frame = parseInt64(rest);
            // Set before the checks and cleared only after all of them pass, so leaving the loop
            // from one of them marks the bad line as a block or end line.
            badMarker = true;
            if (header && !(haveVersion && haveContent && haveSeed && haveClock)) {
                problem = "the header is incomplete";
                break;
            }
            if (!frame || *frame != current) {
                problem = "frame count does not match";
                break;
            }
            // An event waiting for its frame line would be split from it by the block: after 60
            // frames, an event for frame 61 makes "block 60" invalid.
            if (r.events.upper_bound(current) != r.events.end()) {
                problem = "events past the last frame";
                break;
            }
            badMarker = false;
            header = false;
            // Everything up to here is whole; a run without an end line falls back to this count.
            kept = r.frameTimes.size();
            r.complete = word == "end";
        } else {
            problem = "unknown line '" + std::string(word) + "'";
            break;
        }
    }
    // Also reached by text without a single line break, since such a line counts as cut off.
    if (number == 0) {
        error = "empty file";
        return std::nullopt;
    }
    if (header) {
        error = problem.empty() ? "the header is incomplete"
                                : "line " + std::to_string(number) + ": " + problem;
        return std::nullopt;
    }
    if (!problem.empty()) {
        // A bad last line is the cut-off end of a run that never finished; anywhere else, or
        // a bad block or end line, means the file is damaged.
        const bool cutOff = pos >= all.size() && !r.complete && !badMarker;
        // For a cut-off end the problem is dropped and reading succeeds with the blocks closed
        // before it.
        if (!cutOff) {
            error = "line " + std::to_string(number) + ": " + problem;
            return std::nullopt;
        }
    }
    if (!r.complete) {
        // Only whole blocks count: what came after the last block line may be cut short.
        r.frameTimes.resize(kept);
        // With 75 frames read and the last block line at 60, frame times 61 to 75 go, and so do
        // the events of frame 61 and later.
        r.events.erase(r.events.upper_bound(static_cast<std::int64_t>(kept)), r.events.end());
        r.notices.erase(r.notices.upper_bound(static_cast<std::int64_t>(kept)), r.notices.end());
    }
    return r;
}

}  // namespace altar
