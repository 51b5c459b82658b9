#pragma once

#include <cstdint>

namespace altar {

class Random;

// A uniformly drawn whole number from `low` to `high`, both included, over the whole 32-bit
// range (the span is counted in 64 bits, so INT32_MAX as `high` is fine). `high` below `low`
// gives `low`.
std::int32_t drawInclusive(Random& random, std::int32_t low, std::int32_t high);

}  // namespace altar
