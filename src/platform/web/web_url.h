#pragma once

#include <string_view>

namespace altar {

// True for a well-formed absolute http or https address with a host. Everything else (other
// schemes, relative paths, spaces or control characters, texts starting with '-') is refused,
// so a URL taken from content or a server can reach neither a local file nor a program option.
bool isWebUrl(std::string_view url);

}  // namespace altar
