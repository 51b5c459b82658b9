#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "inventory/item.h"
#include "inventory/item_slot_ui.h"
#include "platform/core/handle.h"

namespace altar {

// Which row shows which inventory entry, rebuilt by every pairing.
using SlotPairs = std::vector<std::pair<Handle<ItemSlot_UI>, std::shared_ptr<Item>>>;

// Pairs rows and entries index by index while both exist, points each row at its entry and
// redraws it.
inline void pairSlots(SlotPairs& pairs, const std::vector<Handle<ItemSlot_UI>>& rows,
                      const std::vector<std::shared_ptr<Item>>& entries) {
    pairs.clear();
    for (std::size_t i = 0; i < entries.size() && i < rows.size(); ++i) {
        if (ItemSlot_UI* row = rows[i].get()) {
            pairs.emplace_back(rows[i], entries[i]);
            row->assignedItemSlot = entries[i];
            row->UpdateUISlot(entries[i]);
        }
    }
}

// Redraws every row paired with `updated`.
inline void redrawPaired(const SlotPairs& pairs, const std::shared_ptr<Item>& updated) {
    for (const auto& [row, entry] : pairs) {
        if (entry == updated) {
            if (ItemSlot_UI* r = row.get()) {
                r->UpdateUISlot(updated);
            }
        }
    }
}

}  // namespace altar
