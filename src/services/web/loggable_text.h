#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace altar {

// Texts from outside (addresses, answer bodies) as they may go into the log: control
// characters written as escapes ("\n", "\x1b"), so an answer cannot forge log lines or drive
// a terminal, and at most kLoggedBytes of them, the rest counted ("... (5000 bytes)").
inline constexpr std::size_t kLoggedBytes = 4096;
std::string loggableText(std::string_view text);

// An address as it may be logged: as loggableText, without the user name and password that
// "scheme://user:password@host/..." carries.
std::string loggableUrl(std::string_view url);

}  // namespace altar
