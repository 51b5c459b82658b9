/*
 * Input events are written as single lines of text and read back. Reading splits a line into words
 * and picks the form by the leading words and the exact word count, so a missing or extra word
 * makes the whole line invalid. Writer and reader each spell out the same vocabulary, so a change
 * to one form has to be made in both.
 */
#include "platform/input/input_event.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace altar {

namespace {

// Without a precision, to_chars writes the fewest digits that read back as the same float,
// whatever the locale. It adds no terminating zero, so the end comes from result.ptr.
std::string number(float v) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

// The words are views into the caller's text and must not outlive it. A carriage return counts as
// a blank, so lines with Windows endings parse too.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            ++i;
        }
        // False only when trailing blanks ran to the end of the line, so no empty word is ever
        // produced.
        if (i > start) {
            out.push_back(line.substr(start, i - start));
        }
    }
    return out;
}

// from_chars reads "nan" and "inf" too; a position or a wheel turn is always finite.
bool parseFloat(std::string_view s, float& out) {
    // The number must fill the whole word: "12px" converts to 12 but stops before the end and is
    // refused.
    const auto result = std::from_chars(s.data(), s.data() + s.size(), out);
    return result.ec == std::errc{} && result.ptr == s.data() + s.size() && std::isfinite(out);
}

// "1.5" stops at the point and is refused, and a value too large for int fails through result.ec.
bool parseInt(std::string_view s, int& out) {
    const auto result = std::from_chars(s.data(), s.data() + s.size(), out);
    return result.ec == std::errc{} && result.ptr == s.data() + s.size();
}

}  // namespace

std::string formatInputEvent(const InputEvent& e) {
    using Kind = InputEvent::Kind;
    switch (e.kind) {
        case Kind::KeyDown:
            return "key down " + std::string(keyName(e.key));
        case Kind::KeyUp:
            return "key up " + std::string(keyName(e.key));
        case Kind::MouseMove:
            return "mouse move " + number(e.position.x) + " " + number(e.position.y);
        case Kind::MouseDown:
            return "mouse down " + std::to_string(e.button);
        case Kind::MouseUp:
            return "mouse up " + std::to_string(e.button);
        case Kind::Scroll:
            return "scroll " + number(e.scroll.x) + " " + number(e.scroll.y);
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp: {
            const char* phase = e.kind == Kind::TouchDown   ? "down"
                                : e.kind == Kind::TouchMove ? "move"
                                                            : "up";
            return std::string("touch ") + phase + " " + std::to_string(e.touchId) + " " +
                   number(e.position.x) + " " + number(e.position.y);
        }
        case Kind::Quit:
            return "quit";
    }
    // Reached only for a kind outside the enumerators, since each of them returns above.
    return {};
}

std::optional<InputEvent> parseInputEvent(std::string_view line) {
    const auto w = words(line);
    if (w.empty()) {
        return std::nullopt;
    }
    if (w[0] == "quit" && w.size() == 1) {
        return InputEvent::quit();
    }
    // The word count is tested before w[1] is read, which keeps the index in range; the other
    // forms depend on the same order.
    if (w[0] == "key" && w.size() == 3 && (w[1] == "down" || w[1] == "up")) {
        const auto key = keyFromName(w[2]);
        if (!key) {
            return std::nullopt;
        }
        return w[1] == "down" ? InputEvent::keyDown(*key) : InputEvent::keyUp(*key);
    }
    if (w[0] == "mouse" && w.size() == 4 && w[1] == "move") {
        Vec2 p;
        if (!parseFloat(w[2], p.x) || !parseFloat(w[3], p.y)) {
            return std::nullopt;
        }
        return InputEvent::mouseMove(p);
    }
    if (w[0] == "mouse" && w.size() == 3 && (w[1] == "down" || w[1] == "up")) {
        int b = 0;
        // Only 0 to 2 pass, so "mouse down 3" is not an event.
        if (!parseInt(w[2], b) || b < 0 || b >= kMouseButtonCount) {
            return std::nullopt;
        }
        return w[1] == "down" ? InputEvent::mouseDown(b) : InputEvent::mouseUp(b);
    }
    if (w[0] == "scroll" && w.size() == 3) {
        Vec2 s;
        if (!parseFloat(w[1], s.x) || !parseFloat(w[2], s.y)) {
            return std::nullopt;
        }
        return InputEvent::wheel(s);
    }
    if (w[0] == "touch" && w.size() == 5) {
        int id = 0;
        Vec2 p;
        // The id may be any int, negative ones included. Numbers are checked before the phase
        // word, and an unknown phase falls through to the final nullopt.
        if (!parseInt(w[2], id) || !parseFloat(w[3], p.x) || !parseFloat(w[4], p.y)) {
            return std::nullopt;
        }
        if (w[1] == "down")
            return InputEvent::touchDown(id, p);
        if (w[1] == "move")
            return InputEvent::touchMove(id, p);
        if (w[1] == "up")
            return InputEvent::touchUp(id, p);
    }
    return std::nullopt;
}

}  // namespace altar
