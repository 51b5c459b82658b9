/*
 * Maps raw 64-bit draws onto an inclusive range, redrawing those that would favour some values.
 */
#include "services/random_draw.h"

#include "platform/random/random.h"

namespace altar {

std::int32_t drawInclusive(Random& random, std::int32_t low, std::int32_t high) {
    if (high <= low) {
        return low;
    }
    // For 1 to 6 the span is 6 and the limit UINT64_MAX - 3, so the top four values are redrawn.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do {
        r = random.next();
    } while (r >= limit);
    return static_cast<std::int32_t>(static_cast<std::int64_t>(low) +
                                     static_cast<std::int64_t>(r % span));
}

}  // namespace altar
