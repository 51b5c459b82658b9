#pragma once

#include <cstdint>

namespace altar {

// The kinds of level a node may stand for. Authored for the content's sake; no rule reads it.
class LevelNode {
  public:
    enum class LevelType : std::int32_t { shoot = 0, fps = 1, grab = 2 };
};

}  // namespace altar
