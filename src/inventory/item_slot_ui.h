#pragma once

#include <memory>

#include "inventory/item.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace altar {

// One row of a panel showing an inventory entry: its icon, name and held count.
class ItemSlot_UI : public Component {
  public:
    Handle<Image> itemImage;
    Handle<Text> itemName;
    Handle<Text> itemCount;  // the held count; a row's needed count is a label of its own
    std::shared_ptr<Item> assignedItemSlot;
    Handle<Button> button;  // nothing is bound to it here

    template <class F>
    static void describe(F& f) {
        f.field("itemImage", &ItemSlot_UI::itemImage);
        f.field("itemName", &ItemSlot_UI::itemName);
        f.field("itemCount", &ItemSlot_UI::itemCount);
        f.field("button", &ItemSlot_UI::button);
    }

    void Init(const std::shared_ptr<Item>& slot);
    void UpdateUISlot(const std::shared_ptr<Item>& slot);
    void UpdateUISlot();
    // Empties the row (no icon, fully transparent, no count). The entry itself is left alone:
    // an entry loaded under an asset name this build does not know keeps its amount and name,
    // so the next save still holds it.
    void ClearSlot();
};

}  // namespace altar
