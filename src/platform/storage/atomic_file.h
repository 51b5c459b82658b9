#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace altar {

// Replaces the whole content of `target` so that a crash or power cut at any moment leaves
// either the old content or the new one, never a mix, a truncated file or no file:
//   1. the new content goes into a hidden temporary file in the same folder
//      (".NAME.tmp.PID.N", which no "*.txt" listing matches),
//   2. that file is flushed to the disk (fsync),
//   3. it is renamed over the target (an atomic replacement on POSIX file systems),
//   4. the folder is flushed, so the rename itself survives a power cut.
// An existing target keeps its permission bits. The folder must exist. On failure returns
// false with `why` (when given) naming the path and the system's reason; the temporary file is
// removed and the target is untouched (except after step 3, when only the folder flush failed: the
// new content is in place but not yet known to be on the disk). A process killed between steps 1
// and 3 can leave its hidden temporary file behind.
bool writeFileAtomically(const std::filesystem::path& target, std::string_view content,
                         std::string* why = nullptr);

// Removes the hidden temporary files ".NAME.tmp.PID.N" that writers killed between steps 1
// and 3 left in `folder` (not in its sub-folders). A file whose process is still running is
// kept: it may be in the middle of its write. Returns the paths removed.
std::vector<std::filesystem::path> removeLeftoverTemporaries(const std::filesystem::path& folder);

// Whether `name` has the form of such a temporary file, and the writer's process id.
bool isAtomicTemporaryName(std::string_view name, long* pid = nullptr);

// A path as error lines show it, in single quotes.
inline std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

}  // namespace altar
