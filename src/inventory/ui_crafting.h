#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "inventory/crafting_station.h"
#include "inventory/inventory_holder.h"
#include "inventory/item_slot_ui.h"
#include "inventory/slot_pairing.h"
#include "level/data/crafting_recipe_so.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"

namespace altar {

// The crafting panel of a level: the counter's recipes as buttons; choosing one lists the
// inventory entries the recipe needs with the needed count of each; the craft button takes the
// ingredients out of the inventory, lays their models on the counter and, 3 seconds of game
// time later, has the counter craft. A finished craft puts the recipe's output item into the
// inventory.
//
// Layout, found by name on the panel's own object: "itemSlotContainer" with its hidden child
// "itemSlotTemplate" (a recipe button: "Image", "Text" and a Button), and "Ingr" with
// "ingrSlotContainer" and its hidden child "ingrSlotTemplate" (an ingredient row: "Image",
// "Text", "Amount", "Bg" and an ItemSlot_UI). Copies are named "Recipe0", "Row0", ... so
// they can be told apart.
class UI_Crafting : public Component {
  public:
    static constexpr float kCraftDelay = 3;  // seconds of game time
    static constexpr float kInputScale = 0.8f;

    Handle<CraftingStation> craftCounter;
    const CraftingRecipeSO* curCraft = nullptr;
    Handle<SceneObject> itemSlotContainer;
    Handle<SceneObject> itemSlotTemplate;
    Handle<SceneObject> ingrSlotContainer;
    Handle<SceneObject> ingrSlotTemplate;
    std::vector<Handle<SceneObject>> prevRect;
    Handle<Button> btnTrans;
    // The scene's one InventoryHolder is taken at start when none is authored (a panel inside
    // a level template cannot refer to the scene's player).
    Handle<InventoryHolder> inventoryHolder;
    std::vector<Handle<ItemSlot_UI>> slots_UI;
    SlotPairs slotDictionary;

    template <class F>
    static void describe(F& f) {
        f.field("craftCounter", &UI_Crafting::craftCounter);
        f.field("curCraft", &UI_Crafting::curCraft);
        f.field("btnTrans", &UI_Crafting::btnTrans);
        f.field("inventoryHolder", &UI_Crafting::inventoryHolder);
        f.action("TryCraftingItem", &UI_Crafting::TryCraftingItem);
    }

    void onCreate() override;
    void onStart() override;
    void onUpdate() override { CompareSlot(nullptr); }

    // The holder's inventory; none without a holder.
    Inventory* inventorySystem() const;
    void CompareSlot(const Inventory* invToDisplay);
    void UpdateSlot(const std::shared_ptr<Item>& updatedSlot);
    const SlotPairs& SlotDictionary() const { return slotDictionary; }

    void RefreshRecipe();
    void ChooseRecipe(const CraftingRecipeSO* recipe);
    // The craft button's press.
    void TryCraftingItem();
    void OnCounterStateChanged(CraftingStation::State state);
    // How often each asset occurs in the list (compared by identity).
    static std::map<const ItemObjectSO*, std::int32_t> OutputDupicatedItem(
        const std::vector<const ItemObjectSO*>& inputKitchenSOList);

  private:
    std::string who() const;
    void layDown(const ItemObjectSO& kind, std::size_t index, CraftingStation& station);

    bool reportedExtraInputs_ = false;
};

}  // namespace altar
