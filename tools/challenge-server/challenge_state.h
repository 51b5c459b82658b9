#pragma once

#include <filesystem>
#include <optional>

#include "challenge_set.h"
#include "platform/log/log.h"
#include "platform/storage/data_folder.h"

namespace altar {

// The server's state file holds its current set, so a restart serves the same day's set.
//
// Reads it into `set` (nullopt when there is no file yet). A file that is not a valid set is
// reported naming the file and field and gives false: the caller stops rather than overwrite it.
// A valid set whose start lies outside years 1 to 9999 is dropped with a warning (true, no set).
bool readChallengeState(const DataFolder& files, const std::filesystem::path& path, Log& log,
                        std::optional<ChallengeSet>& set);

// Replaces the file atomically (DataFolder::writeText).
bool writeChallengeState(const DataFolder& files, const std::filesystem::path& path,
                         const ChallengeSet& set);

}  // namespace altar
