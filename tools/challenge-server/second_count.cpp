/*
 * Converts a clock reading to local calendar seconds: Unix second 1,704,067,200 at nine hours
 * ahead gives 63,839,664,000 + 32,400 = 63,839,696,400.
 */
#include "second_count.h"

#include <ctime>

namespace altar {

std::int64_t localSecondCount(std::chrono::system_clock::time_point when) {
    // Rounds down even before 1970, where a plain cast would round up.
    const auto unixSeconds =
        std::chrono::floor<std::chrono::seconds>(when.time_since_epoch()).count();
    const std::time_t asTime = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // Counts as UTC if the conversion fails; tm_gmtoff already includes daylight saving.
    const long offset = ::localtime_r(&asTime, &local) != nullptr ? local.tm_gmtoff : 0;
    return static_cast<std::int64_t>(unixSeconds) + offset + kSecondsFromYearOneToUnixEpoch;
}

}  // namespace altar
