/*
 * Converts between calendar fields and a second count, and builds the clocks on that. Both
 * directions count years from 1 March in 400-year eras of 146097 days, which puts the leap day at
 * the end of a year. ManualClock goes through both to move its time; Clock::ticks needs only the
 * first.
 */
#include "platform/time/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace altar {

std::int64_t daysSinceYearOne(int year, int month, int day) {
    // Days from civil, shifted so that 0001-01-01 is day 0.
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    // Division truncates towards zero, so negative years are shifted first to round down: y = -1
    // gives era -1 and year 399 within it.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (month + 9) % 12;
    // Days before the month, with March as 0: April (1) gives 155 / 5 = 31, May (2) gives 308 / 5
    // = 61.
    const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t daysFromEpoch0 = era * 146097 + doe;  // from 0000-03-01
    return daysFromEpoch0 - 306;                             // 0001-01-01 is 306 days later
}

LocalDateTime dateTimeFromSeconds(std::int64_t seconds) {
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // Keeps the time of day positive: -1 second becomes 86399 on the day before.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    const std::int64_t z = days + 306;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days passed so far, so that dividing by 365 gives 0 to 399, even on the
    // era's last day.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the March-based year, so they belong to the next calendar year.
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return {year,
            month,
            day,
            static_cast<int>(rest / 3600),
            static_cast<int>(rest / 60 % 60),
            static_cast<int>(rest % 60),
            0};
}

std::string isoDate(const LocalDateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", t.year, t.month, t.day);
    return buf;
}

std::int64_t Clock::ticks() const {
    // One reading supplies every field, so a change of second or day cannot split them.
    const LocalDateTime t = now();
    const std::int64_t seconds =
        daysSinceYearOne(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
    return seconds * 10'000'000 + t.nanosecond / 100;
}

LocalDateTime Clock::today() const {
    LocalDateTime t = now();
    t.hour = t.minute = t.second = t.nanosecond = 0;
    return t;
}

LocalDateTime SystemClock::now() const {
    const auto point = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(point);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceSecond = point - std::chrono::system_clock::from_time_t(seconds);
    const int ns =
        static_cast<int>(std::chrono::duration_cast<std::chrono::nanoseconds>(sinceSecond).count());
    // A negative remainder, possible if to_time_t rounds up, is held at 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,  local.tm_hour,
            local.tm_min,         local.tm_sec,     ns < 0 ? 0 : ns};
}

void ManualClock::advanceSeconds(std::int64_t seconds) {
    const std::int64_t total = daysSinceYearOne(now_.year, now_.month, now_.day) * 86400 +
                               now_.hour * 3600 + now_.minute * 60 + now_.second + seconds;
    // The conversion returns zero nanoseconds, so the old fraction is kept aside and put back.
    const int ns = now_.nanosecond;
    now_ = dateTimeFromSeconds(total);
    now_.nanosecond = ns;
}

}  // namespace altar
