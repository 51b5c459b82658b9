#pragma once

#include "platform/json/json.h"

namespace altar {

// A 32-bit float as the service files store it: whole values as JSON integers ("3"), others
// in their shortest form ("2.5", "0.1" rather than 0.10000000149011612).
Json jsonNumber(float value);

}  // namespace altar
