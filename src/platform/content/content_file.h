#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/content/fields.h"

namespace altar {

// Reading the files of the content folder. Nothing here throws: a failure is the empty result,
// and `why` (when given) says what went wrong, for the caller's error line.

// The whole file as UTF-8 text, without a leading byte-order mark.
std::optional<std::string> readContentText(const std::filesystem::path& file,
                                           std::string* why = nullptr);
// The whole file parsed as JSON by parseJson, with object keys in file order and its bounds
// on nesting depth and size; every parser failure is a message ("not valid JSON: ...").
std::optional<FieldJson> readContentJson(const std::filesystem::path& file,
                                         std::string* why = nullptr);

// "ItemSO/Apple": segments of a relative path that cannot leave the content folder
// (no empty, "." or ".." segments, no backslashes, no leading slash).
bool isResourcePath(std::string_view path);

}  // namespace altar
