#pragma once

#include <cstdint>

#include "level/data/node_so.h"

namespace altar {

// A node of a skill page. Its price is authored but unlocking never reads it: every node that
// is not free costs exactly one node point.
class SkillNode : public NodeSO {
  public:
    std::int32_t price = 0;

    template <class F>
    static void describe(F& f) {
        NodeSO::describe(f);
        f.field("price", &SkillNode::price);
    }
};

}  // namespace altar
