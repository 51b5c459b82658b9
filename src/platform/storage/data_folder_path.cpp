/*
 * Picks the folder for persistent data by trying one source after another and returning the first
 * usable path. The sources are the caller's override, two environment variables, the user database
 * and finally the current folder. Variables are read through the lookup passed in, while the
 * account's home comes straight from the system.
 */
#include "platform/storage/data_folder_path.h"

#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace altar {
namespace {

constexpr const char* kFolderName = "altarcraft";

// Unset, empty and relative values all give nullopt, so the caller needs one test before moving on
// to its next source.
std::optional<std::filesystem::path> absoluteVariable(const EnvironmentLookup& environment,
                                                      const char* name) {
    const auto value = environment(name);
    if (!value || value->empty()) {
        return std::nullopt;
    }
    std::filesystem::path path(*value);
    if (!path.is_absolute()) {
        return std::nullopt;
    }
    return path;
}

std::optional<std::filesystem::path> accountHome() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r can return 0 and still find no entry, so found is tested too. pw_dir points into
    // buffer, and the returned path copies it before buffer is freed.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] != '/') {
        return std::nullopt;
    }
    return std::filesystem::path(found->pw_dir);
}

}  // namespace

EnvironmentLookup processEnvironment() {
    return [](const char* name) -> std::optional<std::string> {
        // getenv is only unsafe against a concurrent setenv, which this program never calls.
        const char* value = std::getenv(name);
        if (value == nullptr) {
            return std::nullopt;
        }
        return std::string(value);
    };
}

std::filesystem::path resolveDataFolderPath(const std::optional<std::filesystem::path>& override,
                                            const EnvironmentLookup& environment, Log& log) {
    if (override && !override->empty()) {
        std::error_code ec;
        // With the current folder /opt/game, an override of ../save becomes /opt/save.
        // lexically_normal works on the text alone, so the folder need not exist yet.
        auto path = std::filesystem::absolute(*override, ec);
        return ec ? *override : path.lexically_normal();
    }
    if (const auto dataHome = absoluteVariable(environment, "XDG_DATA_HOME")) {
        return *dataHome / kFolderName;
    }
    auto home = absoluteVariable(environment, "HOME");
    if (!home) {
        home = accountHome();
    }
    if (home) {
        return *home / ".local" / "share" / kFolderName;
    }
    std::error_code ec;
    const auto here = std::filesystem::current_path(ec);
    const auto fallback = (ec ? std::filesystem::path(".") : here) / "altarcraft-data";
    log.warning("No home folder found; keeping game data in '" + fallback.string() + "'");
    return fallback;
}

}  // namespace altar
