#pragma once

#include <cstdint>

namespace altar {

class ItemObjectSO;

// What the shop panel needs of whoever buys: paying and receiving.
class IShopCustomer {
  public:
    virtual ~IShopCustomer() = default;
    virtual void BoughtItem(const ItemObjectSO* item) = 0;
    virtual bool TrySpendGoldAmount(std::int32_t goldAmount) = 0;
};

}  // namespace altar
