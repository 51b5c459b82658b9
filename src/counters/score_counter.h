#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "counters/base_counter.h"
#include "counters/i_interactable.h"
#include "counters/level_controller.h"
#include "inventory/crafting_station.h"
#include "inventory/inventory_holder.h"
#include "platform/content/template.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace altar {

// The crafting station of a level and the keeper of its score. Craft matches what lies in
// the placement area against the current recipe; every frame the summed score of the listed
// items is shown as a percentage of the level's Star3Score; the interact key shows or hides
// the panel.
class ScoreCounter : public BaseCounter, public IInteractable, public CraftingStation {
  public:
    using State = CraftingStation::State;
    struct OnStateChangedEventArgs {
        State state = State::Idle;
    };
    struct OnItemObjectAddedEventArgs {
        const CraftingRecipeSO* craftingRecipeSO = nullptr;
    };
    // A listed item with the score it had when it was listed, so the sum stays the same
    // when the item is consumed before the list is refreshed again.
    struct ListedItem {
        Handle<ItemObject> itemObject;
        std::int32_t objectScore = 0;
    };

    static constexpr float kCompletionDelay = 3;  // seconds of game time

    Event<OnItemObjectAddedEventArgs, ScoreCounter> OnItemObjectAdded;  // never raised
    Event<OnStateChangedEventArgs, ScoreCounter> OnStateChanged;
    State state = State::Idle;  // the crafting panel writes it too
    Handle<SceneObject> inputIngredientPoint;
    Handle<Image> recipeImage;
    std::vector<const CraftingRecipeSO*> craftingRecipeSOList;
    Handle<BoxCollider> placeItemsArea;
    const Template* VfxSpawnItem = nullptr;
    std::vector<Handle<SceneObject>> inputPoints;  // where ingredient i is laid down
    Handle<RectTransform> craft_UI;  // carries a CanvasGroup; the score text lies below
    Handle<InventoryHolder> inventoryHolder;
    bool isOpen = false;
    float currentTotalScore = 0;  // the summed score as a fraction of Star3Score
    // The level to score against; the running controller when none is authored (a counter
    // inside a level template cannot refer to the scene's controller).
    Handle<LevelController> gameManager;
    Handle<ItemObject> animalObject;
    std::vector<ListedItem> inputItemObjectList;

    template <class F>
    static void describe(F& f) {
        BaseCounter::describe(f);
        f.field("inputIngredientPoint", &ScoreCounter::inputIngredientPoint);
        f.field("recipeImage", &ScoreCounter::recipeImage);
        f.field("craftingRecipeSOList", &ScoreCounter::craftingRecipeSOList);
        f.field("placeItemsArea", &ScoreCounter::placeItemsArea);
        f.field("VfxSpawnItem", &ScoreCounter::VfxSpawnItem);
        f.field("inputPoints", &ScoreCounter::inputPoints);
        f.field("craft_UI", &ScoreCounter::craft_UI);
        f.field("inventoryHolder", &ScoreCounter::inventoryHolder);
        f.field("isOpen", &ScoreCounter::isOpen);
        f.field("gameManager", &ScoreCounter::gameManager);
        f.action("Craft", &ScoreCounter::Craft);
        f.action("ToggleCanvas", &ScoreCounter::ToggleCanvas);
    }

    void onUpdate() override;

    void Craft() override;
    void UpdateScore();
    bool IsFinished() const { return state == State::Finished; }
    void ToggleCanvas();
    bool TryAddKitchenObject(ItemObject& itemObject);
    const std::vector<const CraftingRecipeSO*>& GetCraftingRecipeSOList() const override {
        return craftingRecipeSOList;
    }
    void SetActiveCraftingRecipe(const CraftingRecipeSO* craftingRecipeSO) {
        currentCraftingRecipeSO = craftingRecipeSO;
    }

    // The counter reports its own held item, not the one the base holder operations store.
    ItemObject* GetKitchenObject() override { return animalObject.get(); }
    Transform* GetAnimalObjectFollowTransform() { return topPoint(); }
    void SetAnimalObject(ItemObject* item) { animalObject = Handle<ItemObject>(item); }
    void ClearAnimalObject() { animalObject.reset(); }
    bool HasAnimalObject() const { return animalObject.alive(); }

    void Interact(PlayerInteract& cook) override;
    void InteractAlternate(PlayerInteract& cook) override;
    void InteractTransferItem(PlayerInteract& cook) override;

    // CraftingStation
    void SetCurrentCraftingRecipe(const CraftingRecipeSO* recipe) override {
        currentCraftingRecipeSO = recipe;
    }
    void SetCraftState(State s) override { state = s; }
    Transform* InputPoint(std::size_t index) const override;
    std::size_t InputPointCount() const override { return inputPoints.size(); }
    Transform* CounterTop() const override { return topPoint(); }
    void AddOnStateChangedListener(const Object& owner,
                                   std::function<void(State)> handler) override;

    // IInteractable
    void Interact(Transform& interactorTransform) override;
    std::string GetInteractText() override { return "(E) Interact"; }
    Transform& GetTransform() override { return transform(); }

  private:
    void refreshList();
    void NextRecipe();
    void raiseState(State s) { OnStateChanged.raise(this, {s}); }
    const LevelNodeSO* level() const;

    bool reportedNoLevel_ = false;
    // The score label as last found under craft_UI, and what was last shown on it.
    Handle<Text> scoreLabel_;
    Handle<RectTransform> labelPanel_;
    std::optional<float> shownScore_;
    std::string shownText_;
};

}  // namespace altar
