#pragma once

#include <cstdint>

namespace altar {

// How a map page binds its nodes to buttons.
class NodeType {
  public:
    enum class UnlockType : std::int32_t {
        Level = 0,  // buttons generated from a template, one per level node
        Skill = 1,  // buttons placed by hand on a skill page
    };
};

}  // namespace altar
