#pragma once

#include <cstdint>

namespace altar {

// How an InterchangableObj shows its choice: as a sprite with a row of thumbnails, or as the
// chosen object itself.
enum class ObjDimensionType : std::int32_t { Sprite = 0, Object = 1 };

}  // namespace altar
