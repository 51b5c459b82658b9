/*
 * Stores items in a list of shared entries and in an array of numbered slots, and raises events
 * when the list or an amount changes. Each constructor fills just one of the two. Calls that take
 * an item kind work on the list alone, while adding or removing a particular entry also updates
 * the slots. Errors are written only if a log has been set.
 */
#include "inventory/inventory.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/math/saturating.h"

namespace altar {

// Fills the list with separate blank entries and makes no slots; a count of zero or less leaves it
// empty.
Inventory::Inventory(int inventorySlotCount) {
    for (int i = 0; i < inventorySlotCount; ++i) {
        itemList.push_back(std::make_shared<Item>());
    }
}

// Makes slots numbered from 0 and leaves the list empty.
Inventory::Inventory(std::function<void(const ItemPtr&)> action, int inventorySlotCount)
    : useItemAction(std::move(action)) {
    for (int i = 0; i < inventorySlotCount; ++i) {
        inventorySlotArray.emplace_back(i);
    }
}

void Inventory::error(const std::string& line) {
    if (log_ != nullptr) {
        log_->error(line);
    }
}

std::vector<Inventory::ItemPtr>& Inventory::GetItemList() {
    for (auto& item : itemList) {
        if (item && item->itemDataSO != nullptr) {
            item->SOToString(item->itemDataSO);
        }
    }
    // Handed out by reference, so a caller's edits reach the inventory directly and raise no
    // event.
    return itemList;
}

void Inventory::SetItemList() {
    itemList = {};
    OnItemListChanged.raise(this);
}

void Inventory::SetItemList(const std::vector<ItemPtr>& list) {
    itemList = list;  // a new list holding the same entries
    OnItemListChanged.raise(this);
}

void Inventory::AddItem(const ItemObjectSO* itemToAddSO, std::int32_t amountToAdd) {
    // A stackable kind grows in place: an amount of 3 plus 2 becomes 5 in the same entry. A kind
    // not yet listed, a non-stackable kind or a null kind gets a new entry carrying the whole
    // amount.
    if (itemToAddSO != nullptr && itemToAddSO->stackable) {
        bool matched = false;
        for (auto& item : itemList) {
            if (item && item->itemDataSO == itemToAddSO) {
                item->amount = saturatingAdd(item->amount, amountToAdd);
                matched = true;
                OnItemSlotChanged.raise(this, item);
            }
        }
        if (!matched) {
            auto entry = std::make_shared<Item>(itemToAddSO);
            entry->amount = amountToAdd;
            itemList.push_back(std::move(entry));
        }
    } else {
        auto entry = std::make_shared<Item>(itemToAddSO);
        entry->amount = amountToAdd;
        itemList.push_back(std::move(entry));
    }
    OnItemListChanged.raise(this);
}

// A stackable kind loses one unit and its entry stays listed at 0. From an amount of 1, the first
// call leaves 0 and returns true; the second returns false and raises nothing. A kind that is not
// listed also returns true, so true does not prove that something was taken.
bool Inventory::RemoveItem(const ItemObjectSO* itemSO) {
    if (itemSO != nullptr && itemSO->stackable) {
        auto it = std::find_if(itemList.begin(), itemList.end(),
                               [&](const ItemPtr& i) { return i && i->itemDataSO == itemSO; });
        if (it == itemList.end()) {
            OnItemListChanged.raise(this);
            return true;
        }
        // This shared copy keeps the entry alive while listeners run, even if one of them changes
        // the list.
        ItemPtr entry = *it;
        if (entry->amount <= 0) {
            entry->amount = 0;
            return false;
        }
        entry->amount -= 1;
        OnItemSlotChanged.raise(this, entry);
        return true;
    }
    auto it = std::find_if(itemList.begin(), itemList.end(),
                           [&](const ItemPtr& i) { return i && i->itemDataSO == itemSO; });
    // A non-stackable entry goes as a whole, whatever its amount, and only the first one of that
    // kind.
    if (it != itemList.end()) {
        itemList.erase(it);
    }
    OnItemListChanged.raise(this);
    return true;
}

void Inventory::RemoveItem(const ItemPtr& item) {
    if (InventorySlot* slot = GetInventorySlotWithItem(item)) {
        slot->RemoveItem();
    }
    // Entries are compared by pointer, so another entry of the same kind stays.
    std::erase(itemList, item);
    OnItemListChanged.raise(this);
}

void Inventory::AddItem(const ItemPtr& item) {
    itemList.push_back(item);
    // With all slots taken the item is still listed, just without a slot, and the search logs an
    // error.
    if (InventorySlot* slot = GetEmptyInventorySlot()) {
        slot->SetItem(item);
    }
    OnItemListChanged.raise(this);
}

void Inventory::AddItem(const ItemPtr& item, InventorySlot& inventorySlot) {
    // Removing first takes the item out of its old slot, so a move does not leave it in two.
    // Listeners are told twice: once without the item, and once after it is placed.
    RemoveItem(item);
    itemList.push_back(item);
    inventorySlot.SetItem(item);
    OnItemListChanged.raise(this);
}

InventorySlot* Inventory::GetEmptyInventorySlot() {
    for (auto& slot : inventorySlotArray) {
        if (slot.IsEmpty()) {
            return &slot;
        }
    }
    error("Cannot find an empty InventorySlot!");
    return nullptr;
}

InventorySlot* Inventory::GetInventorySlotWithItem(const ItemPtr& item) {
    for (auto& slot : inventorySlotArray) {
        if (slot.GetItem() == item) {
            return &slot;
        }
    }
    error("Cannot find Item " + (item ? item->ToString() : std::string("None")) +
          " in a InventorySlot!");
    return nullptr;
}

InventorySlot* Inventory::GetInventorySlotWithItem(const ItemObjectSO* itemSO) {
    for (auto& slot : inventorySlotArray) {
        if (slot.GetItemSO() == itemSO) {
            return &slot;
        }
    }
    error("Cannot find Item " + (itemSO ? itemSO->assetName() : std::string("None")) +
          " in a InventorySlot!");
    return nullptr;
}

void Inventory::UseItem(const ItemPtr& item) {
    // An inventory built without an action ignores the call; invoking an empty std::function would
    // throw.
    if (useItemAction) {
        useItemAction(item);
    }
}

}  // namespace altar
