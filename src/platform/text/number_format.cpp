/*
 * Turns numbers into text and text back into numbers. Fixed-decimal texts are built by hand from a
 * rounded count of tenths, while the shortest forms come from std::to_chars. The three parsers
 * share one path: trim the text, run std::from_chars, then insist that nothing is left over.
 */
#include "platform/text/number_format.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace altar {

std::string formatOneDecimal(double value) {
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    }
    const double tenths = std::round(std::fabs(value) * 10.0);  // std::round: halves away from 0
    // Just under 2^53, so up to here a double holds every count of tenths exactly and the integer
    // casts below stay in range. Larger values get std::to_string's six decimals instead.
    if (tenths > 9.0e15) {
        return std::to_string(static_cast<long double>(value));
    }
    const auto whole = static_cast<std::int64_t>(tenths) / 10;
    const auto decimal = static_cast<std::int64_t>(tenths) % 10;
    std::string out;
    // Testing tenths as well as the sign keeps -0.04 from printing "-.0": it rounds to 0 tenths,
    // while -0.25 gives 3 and prints "-.3".
    if (value < 0 && tenths > 0) {
        out += '-';
    }
    if (whole > 0) {
        out += std::to_string(whole);
    }
    out += '.';
    out += static_cast<char>('0' + decimal);
    return out;
}

std::string formatPercentOneDecimal(double value) {
    return formatOneDecimal(value * 100.0) + "%";
}

std::string formatShortest(float value) {
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    // std::to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buf, result.ptr);
}

std::string formatShortest(double value) {
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

double roundHalfEven(double value) {
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff > 0.5) {
        return floor + 1;
    }
    if (diff < 0.5) {
        return floor;
    }
    // Only an exact half gets here. The floor also works below zero: -2.5 has floor -3, which is
    // odd, so the result is -2.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1;
}

namespace {
std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n')) {
        text.remove_suffix(1);
    }
    // std::from_chars rejects a leading '+', so one is dropped here.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    return text;
}

template <class T>
std::optional<T> parseWhole(std::string_view text) {
    text = trim(text);
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for T sets an error code, and "12x" stops before the end; both give
    // nullopt.
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}
}  // namespace

std::optional<std::int32_t> parseInt32(std::string_view text) {
    return parseWhole<std::int32_t>(text);
}
std::optional<std::int64_t> parseInt64(std::string_view text) {
    return parseWhole<std::int64_t>(text);
}
std::optional<double> parseDouble(std::string_view text) {
    auto v = parseWhole<double>(text);
    // std::from_chars reads "inf" and "nan" as valid doubles, so they are turned away here.
    if (v && !std::isfinite(*v)) {
        return std::nullopt;
    }
    return v;
}

}  // namespace altar
