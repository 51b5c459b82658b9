#pragma once

#include <cstdint>
#include <limits>

namespace altar {

// 32-bit arithmetic of counts and amounts that stops at the limits instead of overflowing
// (signed overflow is undefined behaviour, and a wrapped coin count would be a lost fortune).
constexpr std::int32_t clampToInt32(std::int64_t v) {
    if (v > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (v < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(v);
}
constexpr std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
    return clampToInt32(static_cast<std::int64_t>(a) + b);
}
constexpr std::int32_t saturatingSub(std::int32_t a, std::int32_t b) {
    return clampToInt32(static_cast<std::int64_t>(a) - b);
}
constexpr std::int32_t saturatingMul(std::int32_t a, std::int32_t b) {
    return clampToInt32(static_cast<std::int64_t>(a) * b);
}
// a / b, or `fallback` when b is 0 (a setting of zero must not crash the game).
constexpr double safeDivide(double a, double b, double fallback = 0.0) {
    return b == 0.0 ? fallback : a / b;
}

}  // namespace altar
