/*
 * Draws the inventory as a grid and turns a tap on a cell into a unit for the touch spawner.
 * RefreshInventoryItems builds the cells and gives each a click function leading to TakeUnit,
 * which removes a unit and arms the spawner. The removal can come back through the inventory's
 * events as UpdateSlot or as a full rebuild, so a cell may be destroyed while its own click is
 * running. cells_ ties each cell to its entry for redrawing counts.
 */
#include "inventory/ui_inventory.h"

#include "platform/content/copy.h"
#include "platform/log/log.h"
#include "platform/touch/clickable_area.h"
#include "platform/touch/touch_trigger.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world/world.h"

namespace altar {

namespace {

Text* labelOf(SceneObject& cell) {
    SceneObject* label = cell.childByName("Text");
    return label != nullptr ? label->getComponent<Text>() : nullptr;
}

// A single item shows no number and an empty stack shows "0".
std::string gridAmount(std::int32_t amount) {
    return amount == 0 || amount >= 2 ? std::to_string(amount) : std::string();
}

}  // namespace

void UI_Inventory::onCreate() {
    SceneObject* view = viewport.get();
    itemSlotContainer = view != nullptr ? view->childByName("itemSlotContainer") : nullptr;
    itemSlotTemplate =
        itemSlotContainer ? itemSlotContainer->childByName("itemSlotTemplate") : nullptr;
    // Without the template RefreshInventoryItems returns early and builds no cells.
    if (SceneObject* templ = itemSlotTemplate.get()) {
        templ->setActive(false);
    } else {
        log().error(who() + ": needs viewport/itemSlotContainer/itemSlotTemplate");
    }
}

Inventory* UI_Inventory::inventorySystem() const {
    InventoryHolder* holder = inventoryHolder.get();
    return holder != nullptr ? &holder->InventorySystem() : nullptr;
}

void UI_Inventory::onStart() {
    if (!inventoryHolder) {
        inventoryHolder = world().findFirst<InventoryHolder>();
        if (!inventoryHolder) {
            log().error(who() + ": no InventoryHolder in the scene");
        }
    }
    if (!spawner) {
        spawner = world().findFirst<TouchSpawner>();
        if (!spawner) {
            log().error(who() + ": no TouchSpawner in the scene");
        }
    }
    if (Inventory* inventory = inventorySystem()) {
        inventory->OnItemSlotChanged.add(
            *this, [this](Inventory*, const Inventory::ItemPtr& item) { UpdateSlot(item); });
        inventory->OnItemListChanged.add(
            *this, [this](Inventory*, const EmptyEventArgs&) { RefreshInventoryItems(); });
    }
    RefreshInventoryItems();
    CompareSlot(nullptr);
}

void UI_Inventory::UpdateSlot(const std::shared_ptr<Item>& updatedSlot) {
    redrawPaired(slotDictionary, updatedSlot);
    for (const auto& [cell, entry] : cells_) {
        SceneObject* c = cell.get();
        // Entries are matched by identity, so two entries of the same asset are updated apart. The
        // last test keeps a null update from matching cells whose entry is null.
        if (c != nullptr && entry == updatedSlot && entry) {
            if (Text* text = labelOf(*c)) {
                text->text = gridAmount(entry->amount);
            }
        }
    }
}

// The argument is unused; the pairs come from slots_UI and the holder's inventory, and none remain
// without one.
void UI_Inventory::CompareSlot(const Inventory*) {
    slotDictionary.clear();
    if (Inventory* inventory = inventorySystem()) {
        pairSlots(slotDictionary, slots_UI, inventory->itemList);
    }
}

void UI_Inventory::RefreshInventoryItems() {
    SceneObject* container = itemSlotContainer.get();
    SceneObject* templ = itemSlotTemplate.get();
    Inventory* inventory = inventorySystem();
    if (container == nullptr || templ == nullptr || inventory == nullptr) {
        return;
    }
    std::vector<Handle<SceneObject>> old;
    for (int i = 0; i < container->childCount(); ++i) {
        if (container->child(i) != templ) {
            old.emplace_back(container->child(i));
        }
    }
    // At once: a tap that removes an entry rebuilds the grid from inside the cell's click.
    for (auto& child : old) {
        if (SceneObject* o = child.get()) {
            world().destroyNow(*o);
        }
    }
    cells_.clear();
    int x = 0;
    int y = 0;
    const auto entries = inventory->GetItemList();  // a tap may change the list while we build
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::shared_ptr<Item>& entry = entries[i];
        SceneObject* cell =
            copyObject(world(), *templ, CopyPlacement::under(container->transform()));
        if (cell == nullptr) {
            continue;  // the copier has said why
        }
        cell->setName("Cell" + std::to_string(i));
        cells_.emplace_back(cell, entry);
        cell->setActive(true);
        if (auto* area = cell->getComponent<ClickableArea>()) {
            const Handle<SceneObject> self(cell);
            // The click shares ownership of the entry, so the entry outlives its removal from the
            // list, and it refers to the cell by handle, so a destroyed cell is noticed.
            area->ClickFunc = [this, entry, self] {
                if (SceneObject* c = self.get()) {
                    TakeUnit(entry, *c);
                }
            };
            area->MouseRightClickFunc = [] {};
        }
        if (auto* rect = cell->getComponent<RectTransform>()) {
            // Entry 7 lands in column 2 of row 1, at (108, -54), as rows run towards negative y. A
            // failed copy takes no place in the grid, though its number is then missing from the
            // cell names.
            rect->setAnchoredPosition(
                {static_cast<float>(x) * kCellSpacing, -static_cast<float>(y) * kCellSpacing});
        }
        const ItemObjectSO* kind = entry ? entry->itemDataSO : nullptr;
        if (SceneObject* image = cell->childByName("Image")) {
            image->setActive(kind != nullptr);
            if (Image* picture = image->getComponent<Image>(); picture != nullptr && kind) {
                picture->sprite = kind->icon;
            }
        }
        if (Text* text = labelOf(*cell)) {
            text->text = entry ? gridAmount(entry->amount) : std::string();
        }
        if (++x > kColumns - 1) {
            x = 0;
            ++y;
        }
    }
}

// The two parts are independent, so a cell without a trigger still clears the spawner's template.
void UI_Inventory::disarm(SceneObject& cell) {
    if (auto* trigger = cell.getComponent<TouchTrigger>()) {
        trigger->SetTriggerOn(false);
    }
    if (TouchSpawner* s = spawner.get()) {
        s->ClearTemplate();
    }
}

void UI_Inventory::TakeUnit(const std::shared_ptr<Item>& entry, SceneObject& cell) {
    Inventory* inventory = inventorySystem();
    const ItemObjectSO* kind = entry ? entry->itemDataSO : nullptr;
    // An entry without an asset (saved under a name this build does not know) has nothing to
    // place: its tap only disarms.
    if (inventory == nullptr || kind == nullptr) {
        disarm(cell);
        return;
    }
    TouchSpawner* target = spawner.get();
    // Checked before the removal, so that a missing spawner costs the player no unit.
    if (target == nullptr) {
        log().error(who() + ": no TouchSpawner to arm; nothing taken");
        return;
    }
    // RemoveItem may rebuild the grid from inside this call and destroy the cell, so afterwards
    // the cell is reached only through this handle. entry may refer into that cell's click
    // function and is likewise read only once the handle is tested; kind was copied out and stays
    // usable.
    const Handle<SceneObject> keep(&cell);
    // Nothing could be taken, so the cell's trigger and the spawner are switched off.
    if (!inventory->RemoveItem(kind)) {
        if (SceneObject* c = keep.get()) {
            disarm(*c);
        }
        return;
    }
    if (kind->visualPrefab == nullptr) {
        log().error(who() + ": '" + kind->resourcePath() + "' has no visualPrefab to place");
    }
    // A unit the spawner never places comes back into the inventory.
    target->Arm(kind->visualPrefab, [holder = inventoryHolder, kind] {
        // The callback keeps a handle and the asset pointer, not the panel, so a unit can come
        // back after the panel is gone; without a holder nothing is added.
        if (InventoryHolder* h = holder.get()) {
            h->InventorySystem().AddItem(kind, 1);
        }
    });
    // Removing a non-stackable entry rebuilt the grid and this cell is gone.
    if (SceneObject* c = keep.get()) {
        if (Text* text = labelOf(*c)) {
            // The remaining count is written as a number even for a single unit: from 2 the label
            // goes to "1".
            text->text = std::to_string(entry->amount);
        }
    }
}

}  // namespace altar
