/*
 * Checks run in order and the first problem found is returned.
 */
#include "platform/capture/capture_name.h"

namespace altar {

std::optional<std::string> captureNameProblem(std::string_view name) {
    if (name.empty()) {
        return "the name is empty";
    }
    for (const char ch : name) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '/' || c == '\\') {
            return "the name holds a folder separator";
        }
        if (c < 0x20 || c == 0x7f) {
            return "the name holds a control character";
        }
    }
    // Matches anywhere, so "a..b" is refused too.
    if (name.find("..") != std::string_view::npos) {
        return "the name holds \"..\"";
    }
    if (name == ".") {
        return "the name is \".\"";
    }
    return std::nullopt;
}

}  // namespace altar
