#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace altar {

// Number texts as the game shows and stores them, independent of the machine's locale.

// "#.0": one decimal, no leading zero below 1 (0.5 → ".5", 2.25 → "2.3", 0 → ".0"); halves
// round away from zero. A value that rounds to zero never shows a minus sign.
std::string formatOneDecimal(double value);
// "#.0%": the value times 100 in the form above, then "%" (0.5 → "50.0%", 0 → ".0%").
std::string formatPercentOneDecimal(double value);
// The shortest text that reads back as the same float ("2.5", "3", "0.1").
std::string formatShortest(float value);
std::string formatShortest(double value);

// Nearest integer, halves to even (2.5 → 2, 3.5 → 4).
double roundHalfEven(double value);

// Whole-text parses; leading '+' and surrounding spaces are accepted, anything else fails.
std::optional<std::int32_t> parseInt32(std::string_view text);
std::optional<std::int64_t> parseInt64(std::string_view text);
std::optional<double> parseDouble(std::string_view text);

}  // namespace altar
