/*
 * Translates keys between the Key enum, names in capitals and key numbers. One table of names
 * serves all directions, and a second table of aliases is consulted only when a name is read. A
 * key read through an alias is therefore written back under its full name: "ctrl" comes in as
 * LeftControl and goes out as "LEFTCONTROL". The field codec at the end builds on these lookups,
 * taking a string or an integer and reporting failures through its context.
 */
#include "platform/input/key.h"

#include <array>
#include <cctype>

#include "platform/content/fields.h"

namespace altar {

namespace {

struct KeyNameEntry {
    Key key;
    std::string_view name;
};

// Every enumerator of Key has one row here, and the lookups know a key only through its row. A key
// added to the enum without one would be written as "NONE" and refused when read by name or by
// number.
constexpr std::array kKeyNames = {
    KeyNameEntry{Key::None, "NONE"},
    KeyNameEntry{Key::Backspace, "BACKSPACE"},
    KeyNameEntry{Key::Tab, "TAB"},
    KeyNameEntry{Key::Return, "RETURN"},
    KeyNameEntry{Key::Escape, "ESCAPE"},
    KeyNameEntry{Key::Space, "SPACE"},
    KeyNameEntry{Key::Quote, "QUOTE"},
    KeyNameEntry{Key::Comma, "COMMA"},
    KeyNameEntry{Key::Minus, "MINUS"},
    KeyNameEntry{Key::Period, "PERIOD"},
    KeyNameEntry{Key::Slash, "SLASH"},
    KeyNameEntry{Key::Digit0, "DIGIT0"},
    KeyNameEntry{Key::Digit1, "DIGIT1"},
    KeyNameEntry{Key::Digit2, "DIGIT2"},
    KeyNameEntry{Key::Digit3, "DIGIT3"},
    KeyNameEntry{Key::Digit4, "DIGIT4"},
    KeyNameEntry{Key::Digit5, "DIGIT5"},
    KeyNameEntry{Key::Digit6, "DIGIT6"},
    KeyNameEntry{Key::Digit7, "DIGIT7"},
    KeyNameEntry{Key::Digit8, "DIGIT8"},
    KeyNameEntry{Key::Digit9, "DIGIT9"},
    KeyNameEntry{Key::Semicolon, "SEMICOLON"},
    KeyNameEntry{Key::Equals, "EQUALS"},
    KeyNameEntry{Key::LeftBracket, "LEFTBRACKET"},
    KeyNameEntry{Key::Backslash, "BACKSLASH"},
    KeyNameEntry{Key::RightBracket, "RIGHTBRACKET"},
    KeyNameEntry{Key::BackQuote, "BACKQUOTE"},
    KeyNameEntry{Key::A, "A"},
    KeyNameEntry{Key::B, "B"},
    KeyNameEntry{Key::C, "C"},
    KeyNameEntry{Key::D, "D"},
    KeyNameEntry{Key::E, "E"},
    KeyNameEntry{Key::F, "F"},
    KeyNameEntry{Key::G, "G"},
    KeyNameEntry{Key::H, "H"},
    KeyNameEntry{Key::I, "I"},
    KeyNameEntry{Key::J, "J"},
    KeyNameEntry{Key::K, "K"},
    KeyNameEntry{Key::L, "L"},
    KeyNameEntry{Key::M, "M"},
    KeyNameEntry{Key::N, "N"},
    KeyNameEntry{Key::O, "O"},
    KeyNameEntry{Key::P, "P"},
    KeyNameEntry{Key::Q, "Q"},
    KeyNameEntry{Key::R, "R"},
    KeyNameEntry{Key::S, "S"},
    KeyNameEntry{Key::T, "T"},
    KeyNameEntry{Key::U, "U"},
    KeyNameEntry{Key::V, "V"},
    KeyNameEntry{Key::W, "W"},
    KeyNameEntry{Key::X, "X"},
    KeyNameEntry{Key::Y, "Y"},
    KeyNameEntry{Key::Z, "Z"},
    KeyNameEntry{Key::Delete, "DELETE"},
    KeyNameEntry{Key::UpArrow, "UPARROW"},
    KeyNameEntry{Key::DownArrow, "DOWNARROW"},
    KeyNameEntry{Key::LeftArrow, "LEFTARROW"},
    KeyNameEntry{Key::RightArrow, "RIGHTARROW"},
    KeyNameEntry{Key::Insert, "INSERT"},
    KeyNameEntry{Key::Home, "HOME"},
    KeyNameEntry{Key::End, "END"},
    KeyNameEntry{Key::PageUp, "PAGEUP"},
    KeyNameEntry{Key::PageDown, "PAGEDOWN"},
    KeyNameEntry{Key::F1, "F1"},
    KeyNameEntry{Key::F2, "F2"},
    KeyNameEntry{Key::F3, "F3"},
    KeyNameEntry{Key::F4, "F4"},
    KeyNameEntry{Key::F5, "F5"},
    KeyNameEntry{Key::F6, "F6"},
    KeyNameEntry{Key::F7, "F7"},
    KeyNameEntry{Key::F8, "F8"},
    KeyNameEntry{Key::F9, "F9"},
    KeyNameEntry{Key::F10, "F10"},
    KeyNameEntry{Key::F11, "F11"},
    KeyNameEntry{Key::F12, "F12"},
    KeyNameEntry{Key::LeftShift, "LEFTSHIFT"},
    KeyNameEntry{Key::RightShift, "RIGHTSHIFT"},
    KeyNameEntry{Key::LeftControl, "LEFTCONTROL"},
    KeyNameEntry{Key::RightControl, "RIGHTCONTROL"},
    KeyNameEntry{Key::LeftAlt, "LEFTALT"},
    KeyNameEntry{Key::RightAlt, "RIGHTALT"},
    KeyNameEntry{Key::CapsLock, "CAPSLOCK"},
    KeyNameEntry{Key::KeypadEnter, "KEYPADENTER"},
};

// Short names people type in scripts.
constexpr std::array kKeyAliases = {
    KeyNameEntry{Key::Return, "ENTER"},
    KeyNameEntry{Key::Escape, "ESC"},
    KeyNameEntry{Key::LeftShift, "SHIFT"},
    KeyNameEntry{Key::LeftControl, "CTRL"},
    KeyNameEntry{Key::LeftControl, "CONTROL"},
    KeyNameEntry{Key::LeftAlt, "ALT"},
    KeyNameEntry{Key::UpArrow, "UP"},
    KeyNameEntry{Key::DownArrow, "DOWN"},
    KeyNameEntry{Key::LeftArrow, "LEFT"},
    KeyNameEntry{Key::RightArrow, "RIGHT"},
    KeyNameEntry{Key::Digit0, "0"},
    KeyNameEntry{Key::Digit1, "1"},
    KeyNameEntry{Key::Digit2, "2"},
    KeyNameEntry{Key::Digit3, "3"},
    KeyNameEntry{Key::Digit4, "4"},
    KeyNameEntry{Key::Digit5, "5"},
    KeyNameEntry{Key::Digit6, "6"},
    KeyNameEntry{Key::Digit7, "7"},
    KeyNameEntry{Key::Digit8, "8"},
    KeyNameEntry{Key::Digit9, "9"},
};

// Upper-cases both sides byte by byte, so "LeftShift" matches "LEFTSHIFT". The length test keeps
// the loop inside both views, and since no table name is empty, an empty name matches nothing.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // toupper is defined only for unsigned char values and EOF, so a char that is negative (a
        // non-ASCII byte where char is signed) has to be converted first.
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The view points at a string literal, so it stays valid for the whole run. A value without a row
// gives the same text as Key::None.
std::string_view keyName(Key key) {
    for (const auto& e : kKeyNames) {
        if (e.key == key) {
            return e.name;
        }
    }
    return "NONE";
}

// Full names are tried before aliases. "NONE" succeeds and holds Key::None, which is different
// from the empty result for an unknown name.
std::optional<Key> keyFromName(std::string_view name) {
    for (const auto& e : kKeyNames) {
        if (equalsIgnoringCase(e.name, name)) {
            return e.key;
        }
    }
    for (const auto& e : kKeyAliases) {
        if (equalsIgnoringCase(e.name, name)) {
            return e.key;
        }
    }
    return std::nullopt;
}

// Searches the table instead of casting, because the enum has gaps: 97 gives Key::A, but 65 falls
// between Equals (61) and LeftBracket (91) and gives nothing, where a cast would produce a value
// that is no enumerator.
std::optional<Key> keyFromCode(std::int32_t code) {
    for (const auto& e : kKeyNames) {
        if (static_cast<std::int32_t>(e.key) == code) {
            return e.key;
        }
    }
    return std::nullopt;
}

// `v` is assigned only after a key was found, so a failed read leaves its old value in place.
// Strings and numbers are looked up differently: the string "8" is the alias of Digit8, while the
// number 8 is the code of Backspace.
bool FieldCodec<Key, void>::read(const FieldJson& j, Key& v, FieldContext& ctx) {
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

FieldJson FieldCodec<Key, void>::write(const Key& v, FieldContext&) {
    return std::string(keyName(v));
}

void FieldCodec<Key, void>::copy(const Key& from, Key& to, FieldContext&) {
    to = from;
}

}  // namespace altar
