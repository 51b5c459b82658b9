/*
 * Pins the exact text and numbers that the formatting, parsing, rounding and saturating helpers
 * give, mostly at their edges: signs, exact halves, locale and integer limits. Each test calls
 * free functions and compares what they return. The one piece of shared state is the process-wide
 * C locale, which one test changes and then puts back.
 */
#include "platform/text/number_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>

#include "platform/math/saturating.h"

namespace altar {
namespace {

TEST(NumberFormat, OneDecimalAsTheCountdownShowsIt) {
    struct Case {
        double value;
        const char* text;
    };
    // Below one the leading zero is dropped, and a value that rounds to zero loses its sign: -0.01
    // gives ".0". Exact halves go away from zero, so 2.25 gives "2.3". The double nearest 0.95
    // lies just below it, yet it must still give "1.0".
    const Case cases[] = {
        {3.0, "3.0"},  {2.25, "2.3"},   {0.5, ".5"},     {0.04, ".0"},  {0.0, ".0"},
        {-0.01, ".0"}, {-1.25, "-1.3"}, {12.96, "13.0"}, {0.95, "1.0"}, {2.9f, "2.9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatOneDecimal(c.value), c.text) << c.value;
    }
}

TEST(NumberFormat, PercentAndShortestForms) {
    EXPECT_EQ(formatPercentOneDecimal(0.5), "50.0%");
    EXPECT_EQ(formatPercentOneDecimal(0.0), ".0%");
    EXPECT_EQ(formatPercentOneDecimal(1.0 / 3.0), "33.3%");
    EXPECT_EQ(formatPercentOneDecimal(0.004), ".4%");
    EXPECT_EQ(formatShortest(2.5f), "2.5");
    EXPECT_EQ(formatShortest(3.0f), "3");
    EXPECT_EQ(formatShortest(0.1f), "0.1");
}

TEST(NumberFormat, DoesNotFollowTheLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string this pointer refers
    // to.
    std::string saved = old != nullptr ? old : "C";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
        // The set-up generates it; without it this check would silently prove nothing.
        FAIL() << "no de_DE.UTF-8 locale on this machine: run tools/build/setup.sh";
    }
    // German writes a decimal comma, so a helper that followed the locale would print "2,5" here.
    EXPECT_EQ(formatOneDecimal(2.5), "2.5");
    EXPECT_EQ(parseDouble("2.5"), 2.5);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(NumberFormat, HalvesToEven) {
    EXPECT_EQ(roundHalfEven(2.5), 2.0);
    EXPECT_EQ(roundHalfEven(3.5), 4.0);
    // Ties go to the even neighbour on the negative side too, unlike formatOneDecimal, which moves
    // them away from zero.
    EXPECT_EQ(roundHalfEven(-2.5), -2.0);
    EXPECT_EQ(roundHalfEven(2.4999), 2.0);
    EXPECT_EQ(roundHalfEven(2.5001), 3.0);
}

TEST(NumberFormat, ParsingAcceptsOnlyWholeNumbers) {
    EXPECT_EQ(parseInt32("42"), 42);
    EXPECT_EQ(parseInt32(" +7 "), 7);
    EXPECT_EQ(parseInt32("-2147483648"), std::numeric_limits<std::int32_t>::min());
    // One past the 32-bit maximum: the parse fails and does not wrap or clamp.
    EXPECT_FALSE(parseInt32("2147483648"));
    EXPECT_FALSE(parseInt32("12abc"));
    EXPECT_FALSE(parseInt32(""));
    EXPECT_EQ(parseInt64("63900000000"), 63900000000LL);
    EXPECT_FALSE(parseDouble("nan"));
    EXPECT_EQ(parseDouble("1.5"), 1.5);
}

TEST(Saturating, StopsAtTheLimits) {
    constexpr auto max = std::numeric_limits<std::int32_t>::max();
    constexpr auto min = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(saturatingAdd(max, 1), max);
    EXPECT_EQ(saturatingAdd(min, -1), min);
    EXPECT_EQ(saturatingAdd(2, 3), 5);
    EXPECT_EQ(saturatingSub(min, 1), min);
    EXPECT_EQ(saturatingMul(max, 2), max);
    EXPECT_EQ(safeDivide(1, 0), 0.0);
    // Whole-number arguments still divide as floating point; integer division would give 0.
    EXPECT_EQ(safeDivide(1, 4), 0.25);
}

}  // namespace
}  // namespace altar
