#pragma once

#include <chrono>
#include <cstdint>

namespace altar {

// Seconds from 00:00 of 1 January of year 1 to the Unix epoch (719,162 days): the offset
// between the game's calendar second count and Unix time.
inline constexpr std::int64_t kSecondsFromYearOneToUnixEpoch = 62'135'596'800;

// The last second of year 9999 (3,652,059 days after the start of year 1, less one second).
// Second counts read from outside are refused beyond 0..kMaxSecondCount, so differences and
// sums of two of them never overflow.
inline constexpr std::int64_t kMaxSecondCount = 315'537'897'599;

inline constexpr bool isSecondCountInRange(std::int64_t count) {
    return count >= 0 && count <= kMaxSecondCount;
}

// The calendar second count the game's daily services use: whole seconds of local time since
// 00:00 of 1 January of year 1 (the 100-nanosecond tick count divided by 10,000,000).
std::int64_t localSecondCount(std::chrono::system_clock::time_point when);

}  // namespace altar
