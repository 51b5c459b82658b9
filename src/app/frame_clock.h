#pragma once

#include <cstdint>

#include "platform/time/clock.h"
#include "platform/time/frame_time.h"

namespace altar {

// A clock that starts at a given second count and moves with the frames' unscaled time, so a
// recorded run and its replay see the same dates and times.
class FrameClock final : public Clock {
  public:
    FrameClock(std::int64_t startSeconds, const FrameTime& time)
        : start_(startSeconds), time_(time) {}
    LocalDateTime now() const override {
        const double elapsed = time_.unscaledTime;
        LocalDateTime t = dateTimeFromSeconds(start_ + static_cast<std::int64_t>(elapsed));
        t.nanosecond = static_cast<int>(
            (elapsed - static_cast<double>(static_cast<std::int64_t>(elapsed))) * 1e9);
        return t;
    }

  private:
    std::int64_t start_;
    const FrameTime& time_;
};

}  // namespace altar
