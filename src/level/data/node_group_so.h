#pragma once

#include <string>
#include <vector>

#include "level/data/level_node_so.h"
#include "platform/content/asset.h"
#include "platform/content/sprite.h"

namespace altar {

// A data asset ("SO"): the levels one map shows, in order; a level's position here is what "level"
// stores.
class NodeGroupSO : public Asset {
  public:
    std::vector<const LevelNodeSO*> nodeSOList;
    std::string groupName;
    const Sprite* icon = nullptr;

    template <class F>
    static void describe(F& f) {
        f.field("nodeSOList", &NodeGroupSO::nodeSOList);
        f.field("groupName", &NodeGroupSO::groupName);
        f.field("icon", &NodeGroupSO::icon);
    }
};

}  // namespace altar
