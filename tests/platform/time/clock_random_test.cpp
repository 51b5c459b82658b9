/*
 * Checks the manual clock's calendar arithmetic against second counts worked out by hand, and the
 * random generator's repeatability and bounds. The clock is set to a date, moved by hours, days or
 * a second count, and read back. Generators with equal seeds are drawn from in step, and the drawn
 * values are checked against their ranges.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/random/random.h"
#include "platform/time/clock.h"

namespace altar {
namespace {

TEST(Clock, SecondCountIsSecondsSinceYearOne) {
    ManualClock clock({1, 1, 1, 0, 0, 0, 0});
    EXPECT_EQ(clock.secondCount(), 0);
    // One full day and one second: 86400 + 1.
    clock.set({1, 1, 2, 0, 0, 1, 0});
    EXPECT_EQ(clock.secondCount(), 86401);
    // 2000-01-01 is day 730119 since 0001-01-01.
    clock.set({2000, 1, 1, 0, 0, 0, 0});
    EXPECT_EQ(clock.secondCount(), 730119LL * 86400);
    // Ticks run at ten million to the second.
    EXPECT_EQ(clock.ticks(), 730119LL * 86400 * 10'000'000);
}

TEST(Clock, ManualClockAdvancesAcrossMonthsAndLeapDays) {
    ManualClock clock({2024, 2, 28, 20, 0, 0, 0});
    const auto before = clock.secondCount();
    // Ten hours from 20:00 crosses midnight into 29 February, as 2024 is a leap year.
    clock.advanceHours(10);
    EXPECT_EQ(clock.now(), (LocalDateTime{2024, 2, 29, 6, 0, 0, 0}));
    EXPECT_EQ(clock.secondCount() - before, 36000);
    clock.advanceDays(1);
    EXPECT_EQ(isoDate(clock.now()), "2024-03-01");
    clock.setSecondCount(before);
    EXPECT_EQ(clock.now(), (LocalDateTime{2024, 2, 28, 20, 0, 0, 0}));
}

TEST(Random, SameSeedSameNumbersAndRangesStayInBounds) {
    Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.range(0, 5);
        EXPECT_EQ(x, b.range(0, 5));
        // Single draws from five values often agree, so one difference in 100 is enough.
        differs = differs || x != c.range(0, 5);
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 5);
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(a.range(3, 3), 3);  // empty range gives its minimum
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        seen.insert(a.range(-2, 2));
        EXPECT_LE(a.insideUnitSphere().length(), 1.0f + 1e-6f);
        EXPECT_NEAR(a.onUnitSphere().length(), 1.0f, 1e-5f);
        const float f = a.range(1.5f, 2.5f);
        EXPECT_GE(f, 1.5f);
        EXPECT_LE(f, 2.5f);
    }
    // The upper bound 2 is missing because integer ranges exclude it.
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1}));
}

}  // namespace
}  // namespace altar
