#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/log.h"
#include "platform/world/frame_system.h"

namespace altar {

struct TextFileEntry {
    std::filesystem::path path;
    std::int64_t lastWriteNs = 0;  // last modification, nanoseconds since the Unix epoch
};

// The game's persistent data folder and the whole-file operations the savers and services use.
// Every operation takes an absolute path or one relative to the folder's root. Nothing throws:
// failures are logged as errors naming the path and answered with false or an empty result.
// Main thread only, like the savers that use it.
class DataFolder : public ServiceBase {
  public:
    DataFolder(Log& log, std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path resolve(const std::filesystem::path& path) const;

    // True when anything (file or folder) is there.
    bool exists(const std::filesystem::path& path) const;
    // Creates the folder and any missing parents; true when it exists afterwards.
    bool createFolder(const std::filesystem::path& path) const;

    // The regular files of `folder` whose names end in ".txt", in the order the directory
    // listing gives them (no sorting). A missing folder lists as empty without an error.
    std::vector<TextFileEntry> listTextFiles(const std::filesystem::path& folder) const;

    // The whole file, without a leading UTF-8 byte-order mark. A missing file gives nullopt
    // quietly; any other failure gives nullopt and an error line.
    std::optional<std::string> readText(const std::filesystem::path& path) const;

    // Replaces the whole file with exactly `text` (no line feed is added). Atomic and durable:
    // when it returns true the new content is on the disk, and a crash at any moment leaves the
    // old content or the new one (see writeFileAtomically). The folder must exist.
    bool writeText(const std::filesystem::path& path, std::string_view text) const;

    // Removes a file (not a folder); true when no file is there afterwards.
    bool deleteFile(const std::filesystem::path& path) const;

    // Removes the temporary files that writers killed mid-write left in `folder` and in its
    // direct sub-folders (see removeLeftoverTemporaries), each with a warning line. Run once at
    // start-up; returns how many were removed.
    std::size_t removeLeftoverTemporaries(const std::filesystem::path& folder = {}) const;

  private:
    Log& log_;
    std::filesystem::path root_;
};

}  // namespace altar
