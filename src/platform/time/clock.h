#pragma once

#include <cstdint>
#include <string>

namespace altar {

// A local calendar date and time.
struct LocalDateTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    int nanosecond = 0;

    bool operator==(const LocalDateTime&) const = default;
};

// Whole days from 1 January of year 1 to the date (proleptic Gregorian).
std::int64_t daysSinceYearOne(int year, int month, int day);
LocalDateTime dateTimeFromSeconds(std::int64_t secondsSinceYearOne);
// "2026-12-23"
std::string isoDate(const LocalDateTime& t);

// The local clock. The services count calendar time as the second count: whole seconds of
// local time since 00:00 of 1 January of year 1 (100-ns ticks divided by 10,000,000).
class Clock {
  public:
    virtual ~Clock() = default;
    virtual LocalDateTime now() const = 0;

    // 100-nanosecond ticks since 00:00 of 1 January of year 1, local time.
    std::int64_t ticks() const;
    std::int64_t secondCount() const { return ticks() / 10'000'000; }
    LocalDateTime today() const;
};

// The machine's local time.
class SystemClock final : public Clock {
  public:
    LocalDateTime now() const override;
};

// A clock that tests and scripts set and advance: "10 hours later" is one call.
class ManualClock final : public Clock {
  public:
    explicit ManualClock(LocalDateTime start = {2026, 1, 1, 12, 0, 0, 0}) : now_(start) {}
    LocalDateTime now() const override { return now_; }
    void set(LocalDateTime t) { now_ = t; }
    void setSecondCount(std::int64_t seconds) { now_ = dateTimeFromSeconds(seconds); }
    void advanceSeconds(std::int64_t seconds);
    void advanceHours(std::int64_t hours) { advanceSeconds(hours * 3600); }
    void advanceDays(std::int64_t days) { advanceSeconds(days * 86400); }

  private:
    LocalDateTime now_;
};

}  // namespace altar
