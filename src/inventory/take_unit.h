#pragma once

#include "inventory/inventory.h"

namespace altar {

// Takes one unit of `kind` out of `inventory` only when one is really there. The inventory's
// own RemoveItem reports success for a stackable kind that has no entry at all (and asks for a
// redraw); callers that hand out the unit (a model on the counter, an armed spawner) must not
// hand out something the player never had.
inline bool takeUnit(Inventory& inventory, const ItemObjectSO* kind) {
    if (kind == nullptr) {
        return false;
    }
    for (const auto& entry : inventory.itemList) {
        if (entry && entry->itemDataSO == kind) {
            return inventory.RemoveItem(kind);
        }
    }
    return false;
}

}  // namespace altar
