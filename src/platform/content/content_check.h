#pragma once

#include <filesystem>

namespace altar {

class AssetLibrary;
class Log;
class TypeRegistry;

// Checks every file of a content folder the way the game would load it: the build list,
// every scene file (built into a scratch world where nothing runs), and every asset,
// template, sprite and text. Each problem is one error line in `log`, naming the file, the
// object path and the field; returns how many there were (0: the content is sound).
// `types` must hold every component and asset type the game registers.
int checkContent(const std::filesystem::path& dir, TypeRegistry& types, Log& log);
// The same through an existing library (with its added file kinds).
int checkContent(AssetLibrary& library);

}  // namespace altar
