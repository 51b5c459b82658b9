#pragma once

#include <cstdint>

namespace altar {

// How a ToggleC shows its states. There is no 0: a toggle left at 0 shows nothing.
enum class ToggleTypeC : std::int32_t { Sprite = 1, Color = 2, Animation = 3, CanvasGroup = 4 };

}  // namespace altar
