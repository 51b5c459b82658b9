/*
 * Names the log file of a new run and clears out old ones. The folder's file names are the only
 * state: startRun reads the run numbers back from them, takes the next one and deletes the oldest
 * files.
 */
#include "app/logs_folder.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/time/clock.h"

namespace altar {

namespace {

constexpr std::string_view kPrefix = "altarcraft_";
constexpr std::string_view kExtension = ".log";

// The number of "altarcraft_N.log"; -1 for any other name.
std::int64_t runNumber(const std::string& name) {
    // A name of exactly prefix plus extension, "altarcraft_.log", has no digits and is refused
    // here, so the part cut out below is never empty.
    if (name.size() <= kPrefix.size() + kExtension.size() || name.rfind(kPrefix, 0) != 0 ||
        name.compare(name.size() - kExtension.size(), kExtension.size(), kExtension) != 0) {
        return -1;
    }
    const std::string digits =
        name.substr(kPrefix.size(), name.size() - kPrefix.size() - kExtension.size());
    // Fifteen digits fit in 64 bits, so the conversion below cannot throw.
    if (digits.size() > 15 || digits.find_first_not_of("0123456789") != std::string::npos) {
        return -1;
    }
    return std::stoll(digits);
}

}  // namespace

std::filesystem::path LogsFolder::startRun() const {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    std::vector<std::pair<std::int64_t, std::filesystem::path>> runs;
    std::filesystem::directory_iterator it(folder_, ec);
    if (ec) {
        return {};
    }
    for (const auto& entry : it) {
        const std::int64_t n = runNumber(entry.path().filename().string());
        if (n >= 0 && entry.is_regular_file(ec)) {
            runs.emplace_back(n, entry.path());
        }
    }
    // Sorts by number, not by text, so run 10 counts as newer than run 9.
    std::sort(runs.begin(), runs.end());
    const std::int64_t next = runs.empty() ? 1 : runs.back().first + 1;
    // With runs 1 to 10 present, run 1 goes and the new file, 11, makes ten again. The entry
    // leaves the list even when its deletion fails, so the loop ends.
    while (runs.size() >= kKept) {
        std::filesystem::remove(runs.front().second, ec);
        runs.erase(runs.begin());
    }
    return folder_ / (std::string(kPrefix) + std::to_string(next) + std::string(kExtension));
}

std::string logTimeStamp(const LocalDateTime& t) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second, t.nanosecond / 1'000'000);
    return text;
}

}  // namespace altar
