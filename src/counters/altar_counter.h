/*
 * Joins two ways of interacting in one class: the counter's PlayerInteract calls and the
 * IInteractable call that takes a Transform. Authored fields supply the placement area, panel,
 * effect and recipe list, while the goal sits in the inherited currentCraftingRecipeSO. Craft
 * moves the state to Finished or Failed, and a delayed callback brings it back to Idle.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "counters/base_counter.h"
#include "counters/i_interactable.h"
#include "counters/level_controller.h"
#include "inventory/inventory_holder.h"
#include "platform/content/authored_call.h"
#include "platform/content/template.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace altar {

// The goal check of a level. It adopts the goal the level controller announces; Craft holds
// what lies in the placement area against it and, 3 seconds later, ends the level with 3
// stars when every ingredient was there and 0 otherwise. It consumes and shows nothing.
class AltarCounter : public BaseCounter, public IInteractable {
  public:
    enum class State : std::int32_t { Idle = 0, Crafting = 1, Finished = 2, Failed = 3 };
    struct OnStateChangedEventArgs {
        State state = State::Idle;
    };

    // Serves both outcomes, so changing it moves the 0 star and the 3 star ending alike.
    static constexpr float kCompletionDelay = 3;  // seconds of game time

    Event<OnStateChangedEventArgs, AltarCounter> OnStateChanged;
    State state = State::Idle;
    Handle<SceneObject> inputIngredientPoint;
    Handle<Image> recipeImage;
    // NextRecipe cycles through this list. The announced goal need not be in it; stepping from
    // such a goal leads to the first entry.
    std::vector<const CraftingRecipeSO*> craftingRecipeSOList;
    // When this doesn't resolve, Craft logs an error and returns with the state unchanged.
    Handle<BoxCollider> placeItemsArea;
    // Optional: with null, a success simply has no effect object.
    const Template* VfxSpawnItem = nullptr;
    std::vector<Handle<SceneObject>> inputPoints;
    Handle<RectTransform> craft_UI;  // carries a CanvasGroup
    Handle<InventoryHolder> inventoryHolder;
    Handle<LevelController> gm;  // not read: the altar reaches the running controller itself
    std::vector<AuthoredCall> OnSuccess;  // run after a successful goal check
    // ToggleCanvas flips this before applying it, so an authored true makes the first toggle hide
    // the panel.
    bool isOpen = false;
    Handle<ItemObject> animalObject;
    // TryAddKitchenObject appends here, but Craft doesn't read it: only the search of
    // placeItemsArea decides the result.
    std::vector<Handle<ItemObject>> inputIngredientKitchenObjectList;

    template <class F>
    static void describe(F& f) {
        // This describe hides the base's, so without the call counterTopPoint and
        // currentCraftingRecipeSO would not be described.
        BaseCounter::describe(f);
        f.field("inputIngredientPoint", &AltarCounter::inputIngredientPoint);
        f.field("recipeImage", &AltarCounter::recipeImage);
        f.field("craftingRecipeSOList", &AltarCounter::craftingRecipeSOList);
        f.field("placeItemsArea", &AltarCounter::placeItemsArea);
        f.field("VfxSpawnItem", &AltarCounter::VfxSpawnItem);
        f.field("inputPoints", &AltarCounter::inputPoints);
        f.field("craft_UI", &AltarCounter::craft_UI);
        f.field("inventoryHolder", &AltarCounter::inventoryHolder);
        f.field("gm", &AltarCounter::gm);
        f.field("OnSuccess", &AltarCounter::OnSuccess);
        f.field("isOpen", &AltarCounter::isOpen);
        f.action("Craft", &AltarCounter::Craft);
        f.action("ToggleCanvas", &AltarCounter::ToggleCanvas);
    }

    void onStart() override;
    void onUpdate() override;

    void Craft();
    // True during the wait after a success; the delayed callback ends it by setting Idle.
    bool IsFinished() const { return state == State::Finished; }
    void ToggleCanvas();
    bool TryAddKitchenObject(ItemObject& animalObject);
    const std::vector<const CraftingRecipeSO*>& GetCraftingRecipeSOList() const {
        return craftingRecipeSOList;
    }
    // Takes the recipe without checking it against craftingRecipeSOList. After a null, Craft logs
    // an error and returns.
    void SetActiveCraftingRecipe(const CraftingRecipeSO* craftingRecipeSO) {
        currentCraftingRecipeSO = craftingRecipeSO;
    }

    // Reads animalObject, which SetAnimalObject fills and ClearAnimalObject empties, not the
    // base's kitchenObject.
    ItemObject* GetKitchenObject() override { return animalObject.get(); }
    Transform* GetAnimalObjectFollowTransform() { return topPoint(); }
    void SetAnimalObject(ItemObject* item) { animalObject = Handle<ItemObject>(item); }
    void ClearAnimalObject() { animalObject.reset(); }
    bool HasAnimalObject() const { return animalObject.alive(); }

    void Interact(PlayerInteract& cook) override;
    void InteractAlternate(PlayerInteract& cook) override;
    void InteractTransferItem(PlayerInteract& cook) override;

    // IInteractable
    void Interact(Transform& interactorTransform) override;
    std::string GetInteractText() override { return "(E) Interact"; }
    Transform& GetTransform() override { return transform(); }

  private:
    void NextRecipe();
    void endLevel(std::int32_t star);
};

}  // namespace altar
