#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/content/fields.h"

namespace altar {

// Keyboard keys by their role. Printable keys carry their ASCII code, the others numbers
// from 256 up; `None` is "no key", the default of every authored key field, and never fires.
enum class Key : std::int32_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Quote = 39,
    Comma = 44,
    Minus = 45,
    Period = 46,
    Slash = 47,
    Digit0 = 48,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Semicolon = 59,
    Equals = 61,
    LeftBracket = 91,
    Backslash = 92,
    RightBracket = 93,
    BackQuote = 96,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    UpArrow = 256,
    DownArrow,
    LeftArrow,
    RightArrow,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    CapsLock,
    KeypadEnter,
};

// The key's name in capitals: "SPACE", "LEFTSHIFT", "P", "DIGIT1", "NONE".
std::string_view keyName(Key key);
// A key by name, ignoring case; also "ENTER", "ESC", "SHIFT", "CTRL", "ALT", "UP"/"DOWN"/
// "LEFT"/"RIGHT" and the digits "0".."9". Empty when the name is not a key.
std::optional<Key> keyFromName(std::string_view name);
// A key by its number; empty when no key has that number.
std::optional<Key> keyFromCode(std::int32_t code);

// Authored key fields are written by name ("SPACE") and read from a name or a key number.
template <>
struct FieldCodec<Key> {
    static bool read(const FieldJson& j, Key& v, FieldContext& ctx) {
        std::optional<Key> key;
        if (j.is_string()) {
            key = keyFromName(j.get<std::string>());
            if (!key) {
                ctx.error("unknown key name \"" + j.get<std::string>() + "\"");
                return false;
            }
        } else if (j.is_number_integer()) {
            std::int32_t code = 0;
            if (!FieldCodec<std::int32_t>::read(j, code, ctx)) {
                return false;  // a code beyond 32 bits must not wrap onto a real key
            }
            key = keyFromCode(code);
            if (!key) {
                ctx.error("unknown key code " + std::to_string(code));
                return false;
            }
        } else {
            ctx.error("expected a key name");
            return false;
        }
        v = *key;
        return true;
    }
    static FieldJson write(const Key& v, FieldContext&) { return std::string(keyName(v)); }
    static void copy(const Key& from, Key& to, FieldContext&) { to = from; }
};

}  // namespace altar
