#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/input/key.h"
#include "platform/math/vec.h"

namespace altar {

// Mouse buttons by number, as authored fields name them: 0 left, 1 right, 2 middle.
inline constexpr int kMouseButtonCount = 3;

// One thing the player did, as an input source reports it. Positions are screen pixels with
// the origin at the top left; scroll is in wheel notches (positive y = away from the player).
struct InputEvent {
    enum class Kind {
        KeyDown,
        KeyUp,
        MouseMove,
        MouseDown,
        MouseUp,
        Scroll,
        TouchDown,
        TouchMove,
        TouchUp,
        Quit
    };
    Kind kind = Kind::KeyDown;
    Key key = Key::None;  // KeyDown, KeyUp
    int button = 0;       // MouseDown, MouseUp
    Vec2 position{};      // MouseMove, Touch*
    Vec2 scroll{};        // Scroll
    int touchId = 0;      // Touch*

    static InputEvent keyDown(Key k) { return {.kind = Kind::KeyDown, .key = k}; }
    static InputEvent keyUp(Key k) { return {.kind = Kind::KeyUp, .key = k}; }
    static InputEvent mouseMove(Vec2 p) { return {.kind = Kind::MouseMove, .position = p}; }
    static InputEvent mouseDown(int b) { return {.kind = Kind::MouseDown, .button = b}; }
    static InputEvent mouseUp(int b) { return {.kind = Kind::MouseUp, .button = b}; }
    static InputEvent wheel(Vec2 s) { return {.kind = Kind::Scroll, .scroll = s}; }
    static InputEvent touchDown(int id, Vec2 p) {
        return {.kind = Kind::TouchDown, .position = p, .touchId = id};
    }
    static InputEvent touchMove(int id, Vec2 p) {
        return {.kind = Kind::TouchMove, .position = p, .touchId = id};
    }
    static InputEvent touchUp(int id, Vec2 p) {
        return {.kind = Kind::TouchUp, .position = p, .touchId = id};
    }
    static InputEvent quit() { return {.kind = Kind::Quit}; }

    bool operator==(const InputEvent&) const = default;
};

// One line of text per event, for recordings: "key down SPACE", "mouse move 120 48",
// "mouse down 0", "scroll 0 -1", "touch down 3 10.5 20", "quit". Numbers round-trip exactly.
std::string formatInputEvent(const InputEvent& event);
// The event of such a line; empty when the line is not one.
std::optional<InputEvent> parseInputEvent(std::string_view line);

}  // namespace altar
