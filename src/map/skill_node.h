#pragma once

#include <cstdint>

#include "level/data/level_node_so.h"

namespace altar {

// A node of a skill page. Its price is authored but unlocking never reads it: every node that
// is not free costs exactly one node point.
//
// A node group lists level nodes, and the skill page is a node group shown by the map's
// display, so a skill node is a level node whose level part stays empty: it declares only the
// node's own fields and its price, has no scene, and its button never enters a level.
class SkillNode : public LevelNodeSO {
  public:
    std::int32_t price = 0;

    template <class F>
    static void describe(F& f) {
        NodeSO::describe(f);
        f.field("price", &SkillNode::price);
    }
};

}  // namespace altar
