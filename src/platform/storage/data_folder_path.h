#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/log/log.h"

namespace altar {

// Reads one environment variable; nullopt when it is not set. Passed in so that tests can
// resolve the folder for any environment without touching the process's own.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// The lookup of the running process's environment.
EnvironmentLookup processEnvironment();

// Where the game keeps its persistent data, chosen in this order:
//   1. `override` (the --data-dir option), made absolute against the current folder;
//   2. $XDG_DATA_HOME/altarcraft when XDG_DATA_HOME is an absolute path (relative values are
//      ignored, as the XDG base-directory rules ask);
//   3. $HOME/.local/share/altarcraft when HOME is an absolute path, else the same under the
//      account's home folder from the user database;
//   4. failing all that, "altarcraft-data" in the current folder, with a warning.
// Only computes the path; the folder is created by whoever first writes there.
std::filesystem::path resolveDataFolderPath(const std::optional<std::filesystem::path>& override,
                                            const EnvironmentLookup& environment, Log& log);

}  // namespace altar
