/*
 * Draws one inventory entry into a row's image and texts. Init remembers the entry, and the update
 * without arguments redraws from that same shared entry, so it picks up a changed amount. Each
 * widget is optional and skipped when its handle is empty.
 */
#include "inventory/item_slot_ui.h"

#include "platform/math/color.h"

namespace altar {

void ItemSlot_UI::Init(const std::shared_ptr<Item>& slot) {
    assignedItemSlot = slot;
    UpdateUISlot(slot);
}

// Draws the given entry without storing it; the caller sets assignedItemSlot.
void ItemSlot_UI::UpdateUISlot(const std::shared_ptr<Item>& slot) {
    if (!slot) {
        ClearSlot();
        return;
    }
    if (const ItemObjectSO* so = slot->itemDataSO) {
        if (Image* image = itemImage.get()) {
            image->sprite = so->icon;
            image->color = Color(1, 1, 1, 1);
        }
        if (Text* name = itemName.get()) {
            name->text = so->fruitName;
        }
    } else {
        ClearSlot();
    }
    // Written after the branch above, so the count also appears for an entry without an asset.
    // Zero and the placeholder's -1 both show "0".
    if (Text* count = itemCount.get()) {
        count->text = slot->amount <= 0 ? "0" : std::to_string(slot->amount);
    }
}

void ItemSlot_UI::UpdateUISlot() {
    if (assignedItemSlot) {
        UpdateUISlot(assignedItemSlot);
    }
}

void ItemSlot_UI::ClearSlot() {
    if (Image* image = itemImage.get()) {
        image->sprite = nullptr;
        image->color = Color(0, 0, 0, 0);
    }
    if (Text* count = itemCount.get()) {
        count->text.clear();
    }
}

}  // namespace altar
