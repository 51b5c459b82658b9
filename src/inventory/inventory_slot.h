#pragma once

#include <cstdint>
#include <memory>

#include "inventory/item.h"

namespace altar {

// One place of the slot layout; empty when it holds no entry.
class InventorySlot {
  public:
    explicit InventorySlot(std::int32_t slotIndex = 0) : index(slotIndex) {}

    std::int32_t index;
    std::shared_ptr<Item> item;
    const ItemObjectSO* kitchenObjectSO = nullptr;

    const std::shared_ptr<Item>& GetItem() const { return item; }
    void SetItem(std::shared_ptr<Item> entry) { item = std::move(entry); }
    void RemoveItem() { item.reset(); }
    bool IsEmpty() const { return item == nullptr; }
    const ItemObjectSO* GetItemSO() const { return kitchenObjectSO; }
    void SetItemSO(const ItemObjectSO* so) { kitchenObjectSO = so; }
};

}  // namespace altar
