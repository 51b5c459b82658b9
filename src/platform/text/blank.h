#pragma once

#include <string_view>

namespace altar {

// Empty or only spaces, tabs and line ends.
inline bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace altar
