#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/content/fields.h"

namespace altar {

// Reading the files of the content folder. Nothing here throws: a failure is `false` and a
// message that the caller puts on its error line.

// The whole file as UTF-8 text, without a leading byte-order mark.
bool readContentText(const std::filesystem::path& file, std::string& text, std::string& error);
// The whole file parsed as JSON by parseJson, with object keys in file order and its bounds
// on nesting depth and size; every parser failure is a message ("not valid JSON: ...").
bool readContentJson(const std::filesystem::path& file, FieldJson& value, std::string& error);

// "ItemSO/Apple": segments of a relative path that cannot leave the content folder
// (no empty, "." or ".." segments, no backslashes, no leading slash).
bool isResourcePath(std::string_view path);

}  // namespace altar
