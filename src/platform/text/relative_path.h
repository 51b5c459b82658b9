#pragma once

#include <string_view>

namespace altar {

// "ItemSO/Apple", "shots/a.png": a relative path whose segments cannot leave the folder it is
// taken against: no empty, "." or ".." segment, no backslash, no leading slash. Content
// resource paths and the file names of automation scripts both come from outside the code.
bool isPlainRelativePath(std::string_view path);

}  // namespace altar
