#pragma once

#include <vector>

#include "inventory/inventory_holder.h"
#include "level/data/item_object_so.h"
#include "platform/core/component.h"

namespace altar {

// Test buttons of a level scene that fill the inventory.
class TestAddItem : public Component {
  public:
    std::vector<const ItemObjectSO*> kitchenObjectSOList;
    Handle<InventoryHolder> inventory;

    template <class F>
    static void describe(F& f) {
        f.field("kitchenObjectSOList", &TestAddItem::kitchenObjectSOList);
        f.field("inventory", &TestAddItem::inventory);
        f.action("OnClick0", &TestAddItem::OnClick0);
        f.action("OnClickAll", &TestAddItem::OnClickAll);
    }

    // The first asset of the list with amount 0.
    void OnClick0() {
        if (InventoryHolder* holder = inventory.get(); holder && !kitchenObjectSOList.empty()) {
            holder->InventorySystem().AddItem(kitchenObjectSOList.front(), 0);
        }
    }
    // Every asset of the list, in order, with amount 1.
    void OnClickAll() {
        if (InventoryHolder* holder = inventory.get()) {
            for (const ItemObjectSO* so : kitchenObjectSOList) {
                holder->InventorySystem().AddItem(so, 1);
            }
        }
    }
};

}  // namespace altar
