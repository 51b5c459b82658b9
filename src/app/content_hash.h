#pragma once

#include <filesystem>
#include <string>

namespace altar {

// A hash of every file of a content folder (their paths relative to it and their bytes), as 16
// hexadecimal digits: two folders with the same files give the same text, any changed byte,
// added, removed or renamed file a different one. A folder that cannot be read hashes as
// what could be read of it.
std::string contentFolderHash(const std::filesystem::path& folder);

}  // namespace altar
