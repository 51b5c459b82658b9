#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "inventory/inventory_slot.h"
#include "inventory/item.h"
#include "platform/content/shared_codec.h"
#include "platform/events/event.h"

namespace altar {

class Log;

// The player's bag of items during a level: a list of shared entries, in the order added.
// The slot array is a second layout that only the shop's player creates; the list operations
// never touch it.
class Inventory {
  public:
    using ItemPtr = std::shared_ptr<Item>;

    Inventory() = default;
    // `inventorySlotCount` placeholder entries; no slots.
    explicit Inventory(int inventorySlotCount);
    // An empty list and that many empty slots, numbered from 0.
    Inventory(std::function<void(const ItemPtr&)> useItemAction, int inventorySlotCount);

    Event<EmptyEventArgs, Inventory> OnItemListChanged;
    std::vector<ItemPtr> itemList;
    std::function<void(const ItemPtr&)> useItemAction;
    Event<ItemPtr, Inventory> OnItemSlotChanged;
    std::vector<InventorySlot> inventorySlotArray;

    template <class F>
    static void describe(F& f) {
        f.field("itemList", &Inventory::itemList);
    }

    // Where error lines go; the holder sets it to its world's log.
    void setLog(Log* log) { log_ = log; }

    // Refreshes each entry's asset name and returns the live list.
    std::vector<ItemPtr>& GetItemList();
    void SetItemList();
    void SetItemList(const std::vector<ItemPtr>& list);
    void AddItem(const ItemObjectSO* itemToAddSO, std::int32_t amountToAdd);
    bool RemoveItem(const ItemObjectSO* itemSO);
    void RemoveItem(const ItemPtr& item);
    void AddItem(const ItemPtr& item);
    void AddItem(const ItemPtr& item, InventorySlot& inventorySlot);
    InventorySlot* GetEmptyInventorySlot();
    InventorySlot* GetInventorySlotWithItem(const ItemPtr& item);
    InventorySlot* GetInventorySlotWithItem(const ItemObjectSO* itemSO);
    void UseItem(const ItemPtr& item);
    std::vector<InventorySlot>& GetInventorySlotArray() { return inventorySlotArray; }

  private:
    void error(const std::string& line);
    Log* log_ = nullptr;
};

}  // namespace altar
