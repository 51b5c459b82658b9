#pragma once

namespace altar {

// The hop-and-collect behaviour of loot (it lives with the shop, above the inventory). An
// item model may carry it for chests and drops; a world item made from the model removes it.
class LootBehaviour {
  public:
    virtual ~LootBehaviour() = default;
};

}  // namespace altar
