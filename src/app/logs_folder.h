#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace altar {

struct LocalDateTime;

// The "Logs" folder of the data folder: every run writes its own log file, "altarcraft_N.log"
// with N counting up from 1, and only the newest `kKept` stay.
class LogsFolder {
  public:
    static constexpr std::size_t kKept = 10;
    static constexpr const char* kFolderName = "Logs";

    explicit LogsFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Makes the folder when missing, deletes the oldest files so that the new one makes
    // `kKept`, and returns the new run's file (not yet made); empty when the folder cannot be
    // made or read.
    std::filesystem::path startRun() const;

  private:
    std::filesystem::path folder_;
};

// "2026-12-24 09:53:39.120": the time stamp of a log line.
std::string logTimeStamp(const LocalDateTime& t);

}  // namespace altar
