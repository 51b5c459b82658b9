/*
 * Picks integer or shortest-decimal JSON for a float; the size limit keeps the cast to 64 bits in
 * range.
 */
#include "services/json_number.h"

#include <cmath>

#include "platform/text/number_format.h"

namespace altar {

Json jsonNumber(float value) {
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 9.0e15f) {
        return static_cast<std::int64_t>(value);
    }
    return parseDouble(formatShortest(value)).value_or(0.0);
}

}  // namespace altar
