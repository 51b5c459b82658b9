#pragma once

#include <cstdint>

namespace altar {

// The five looks of a ToggleC; 0 is "none shown yet".
enum class ToggleStateC : std::int32_t {
    Normal = 1,
    Selected = 2,
    Highlighted = 3,
    Down = 4,
    Disabled = 5
};

}  // namespace altar
