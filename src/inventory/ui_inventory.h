#pragma once

#include <memory>
#include <vector>

#include "inventory/inventory_holder.h"
#include "inventory/item_slot_ui.h"
#include "inventory/slot_pairing.h"
#include "platform/content/template.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/touch/touch_spawner.h"

namespace altar {

// The inventory panel: one cell per inventory entry in a grid of 5 columns, 54 units apart.
// Tapping a cell takes one unit out and arms the level's touch spawner with the item's model;
// a cell with nothing left switches its touch trigger off and disarms the spawner.
//
// Layout: `viewport` holds "itemSlotContainer" with its hidden child "itemSlotTemplate" (a
// cell: "Image", "Text", a ClickableArea and a TouchTrigger). Copies are named "Cell0",
// "Cell1", ... The scene's one InventoryHolder and TouchSpawner are taken at start when none
// is authored (a panel inside a level template cannot refer to the scene's).
class UI_Inventory : public Component {
  public:
    static constexpr float kCellSpacing = 54;
    static constexpr int kColumns = 5;

    const Template* pfUI_Item = nullptr;  // not used by the panel's operations
    Handle<SceneObject> viewport;
    Handle<SceneObject> itemSlotContainer;
    Handle<SceneObject> itemSlotTemplate;
    Handle<SceneObject> player;  // set by SetPlayer; not read
    Handle<InventoryHolder> inventoryHolder;
    Handle<TouchSpawner> spawner;
    std::vector<Handle<ItemSlot_UI>> slots_UI;
    SlotPairs slotDictionary;

    template <class F>
    static void describe(F& f) {
        f.field("pfUI_Item", &UI_Inventory::pfUI_Item);
        f.field("viewport", &UI_Inventory::viewport);
        f.field("player", &UI_Inventory::player);
        f.field("inventoryHolder", &UI_Inventory::inventoryHolder);
        f.field("spawner", &UI_Inventory::spawner);
        f.field("slots_UI", &UI_Inventory::slots_UI);
    }

    void onCreate() override;
    void onStart() override;

    Inventory* inventorySystem() const;
    void SetPlayer(SceneObject* newPlayer) { player = newPlayer; }
    void SetInventory(Inventory*) {}
    // Redraws the rows paired with the entry, and its grid cell's count: crafting takes units
    // out without rebuilding the grid, and the cell must not go on showing the old count.
    void UpdateSlot(const std::shared_ptr<Item>& updatedSlot);
    void CompareSlot(const Inventory* invToDisplay);
    const SlotPairs& SlotDictionary() const { return slotDictionary; }

    void RefreshInventoryItems();
    // A cell's click: one unit of the entry out, into the spawner.
    void TakeUnit(const std::shared_ptr<Item>& entry, SceneObject& cell);

  private:
    std::string who() const { return "UI_Inventory '" + object().path() + "'"; }
    void disarm(SceneObject& cell);

    std::vector<std::pair<Handle<SceneObject>, std::shared_ptr<Item>>> cells_;
};

}  // namespace altar
