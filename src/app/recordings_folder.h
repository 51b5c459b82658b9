#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace altar {

class Log;

// The "Recordings" folder of the data folder, where every run keeps its recording:
// "session_N.rec" with N counting up from 1, and "session_N-incomplete.rec" for a run that
// ended without marking its recording complete (killed, crashed, power gone). Only the newest
// `kKept` recordings stay.
class RecordingsFolder {
  public:
    static constexpr std::size_t kKept = 10;
    static constexpr const char* kFolderName = "Recordings";
    static constexpr const char* kCrashNotice =
        "The last session ended unexpectedly; its replay is kept";

    RecordingsFolder(std::filesystem::path folder, Log& log);

    // Renames each recording a finished run left unmarked (and no running program still
    // writes) to its incomplete name, and logs one line naming it. A recording is renamed
    // once, so the line is logged once. Returns the new paths.
    std::vector<std::filesystem::path> keepUnfinished();
    // Where the next run records (the folder is made when missing); empty when it cannot be.
    std::filesystem::path nextFile() const;
    // Deletes all but the newest `kKept` recordings; never one a running program writes.
    void prune() const;

    const std::filesystem::path& folder() const { return folder_; }

  private:
    struct Entry {
        std::int64_t number;
        bool incomplete;
        std::filesystem::path path;
    };
    std::vector<Entry> entries() const;  // oldest first

    std::filesystem::path folder_;
    Log& log_;
};

// True when the recording in `file` ends with its end line.
bool recordingMarkedComplete(const std::filesystem::path& file);

}  // namespace altar
