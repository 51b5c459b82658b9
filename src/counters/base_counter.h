#pragma once

#include "counters/i_kitchen_object_parent.h"
#include "counters/item_object.h"
#include "level/data/crafting_recipe_so.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/events/event.h"

namespace altar {

class PlayerInteract;

// The common base of counters: a holder of one item with an attachment point on top, the
// recipe it works on, and the player's three interactions.
class BaseCounter : public Component, public IKitchenObjectParent {
  public:
    // Raised whenever any counter is given an item; the sender is that counter. Class-wide,
    // so it is cleared with ResetStaticData between levels.
    static Event<EmptyEventArgs, BaseCounter> OnAnyObjectPlacedHere;
    static void ResetStaticData() { OnAnyObjectPlacedHere.clear(); }

    Handle<SceneObject> counterTopPoint;  // where a held item sits and crafted output appears
    Handle<ItemObject> kitchenObject;
    const CraftingRecipeSO* currentCraftingRecipeSO = nullptr;

    template <class F>
    static void describe(F& f) {
        f.field("counterTopPoint", &BaseCounter::counterTopPoint);
        f.field("currentCraftingRecipeSO", &BaseCounter::currentCraftingRecipeSO);
    }

    // IKitchenObjectParent
    Transform* GetKitchenObjectFollowTransform() override;
    void SetKitchenObject(ItemObject* itemObject) override;
    ItemObject* GetKitchenObject() override { return kitchenObject.get(); }
    void ClearKitchenObject() override { kitchenObject.reset(); }
    bool HasKitchenObject() override { return kitchenObject.alive(); }

    virtual void Interact(PlayerInteract& cook);
    virtual void InteractAlternate(PlayerInteract& cook);
    virtual void InteractTransferItem(PlayerInteract& cook);

    Vec3 GetCounterPos() const { return transform().position(); }
    const CraftingRecipeSO* GetCraftingRecipeSO() const { return currentCraftingRecipeSO; }

  protected:
    // The counter's top point, or none when it is not authored.
    Transform* topPoint() const;
};

}  // namespace altar
