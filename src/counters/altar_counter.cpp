/*
 * Judges the items in the placement area against the current recipe and ends the level by the
 * result. The recipe comes from the level controller's announcement, from SetActiveCraftingRecipe
 * or from stepping with NextRecipe. Craft searches the area, sets Failed or Finished, and
 * schedules a callback that returns the state to Idle and reports the stars through endLevel.
 */
#include "counters/altar_counter.h"
#include "counters/counter_panel.h"

#include <algorithm>

#include "counters/placed_items.h"
#include "platform/content/copy.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/ui/canvas_group.h"
#include "platform/world/world.h"

namespace altar {

namespace {

// "Apple (BoxCollider)": which object and which kind of shape the search met.
std::string describeCollider(const Collider& collider) {
    // Stays as it is for shapes other than the three tested below.
    const char* kind = "Collider";
    if (dynamic_cast<const BoxCollider*>(&collider) != nullptr) {
        kind = "BoxCollider";
    } else if (dynamic_cast<const SphereCollider*>(&collider) != nullptr) {
        kind = "SphereCollider";
    } else if (dynamic_cast<const CapsuleCollider*>(&collider) != nullptr) {
        kind = "CapsuleCollider";
    }
    return collider.object().name() + " (" + kind + ")";
}

// "Missing at the altar: Mushroom, Blossom", in the recipe's order, one name per entry.
std::string missingText(const std::vector<const ItemObjectSO*>& missing) {
    std::string text = "Missing at the altar: ";
    for (std::size_t i = 0; i < missing.size(); ++i) {
        const ItemObjectSO* kind = missing[i];
        text += i == 0 ? "" : ", ";
        // A null entry still gets its place in the text, and a kind with an empty fruitName is
        // listed by its asset name.
        text += kind == nullptr            ? std::string("an unknown item")
                : !kind->fruitName.empty() ? kind->fruitName
                                           : kind->assetName();
    }
    return text;
}

}  // namespace

void AltarCounter::onStart() {
    state = State::Idle;
    LevelController* controller = LevelController::Instance.get();
    if (controller == nullptr) {
        log().error("AltarCounter '" + object().path() +
                    "': no level controller to take the goal recipe from");
        return;
    }
    // An announcement replaces the current recipe, even one chosen by stepping through the list.
    controller->AddOnRecipeLoadedListener(
        *this, [this](const CraftingRecipeSO* goal) { currentCraftingRecipeSO = goal; });
}

void AltarCounter::onUpdate() {
    // Idle is raised again each frame, not just on a change, so listeners must cope with repeats.
    // Craft raises Finished itself, once.
    if (state == State::Idle || state == State::Crafting) {
        OnStateChanged.raise(this, {state});
    }
}

void AltarCounter::Craft() {
    const CraftingRecipeSO* recipe = currentCraftingRecipeSO;
    if (recipe == nullptr) {
        log().error("AltarCounter '" + object().path() + "': Craft without a recipe");
        return;
    }
    BoxCollider* area = placeItemsArea.get();
    if (area == nullptr) {
        log().error("AltarCounter '" + object().path() + "': Craft without a placeItemsArea");
        return;
    }
    const PlacedItems found = findPlacedItems(
        world(), *area, *recipe,
        [this](const Collider& collider) { log().info(describeCollider(collider)); });
    // Both paths below overwrite this before Craft returns, so the next onUpdate meets Failed or
    // Finished instead.
    if (found.foundItem) {
        state = State::Crafting;
    }

    if (!found.remaining.empty()) {
        state = State::Failed;
        log().info("No match, Dont even try!");
        // The reason is built now and captured by value, because found no longer exists when the
        // callback runs.
        world().scheduler().after(*this, kCompletionDelay,
                                  [this, reason = missingText(found.remaining)] {
                                      state = State::Idle;
                                      if (LevelController* c = LevelController::Instance.get()) {
                                          // Set ahead of endLevel, so the reason is in place when
                                          // ToggleEndGame runs.
                                          c->SetEndReason(reason);
                                      }
                                      endLevel(0);
                                  });
        return;
    }

    log().info("Have all items for craft");
    if (VfxSpawnItem != nullptr) {
        Transform* top = topPoint();
        // Without a top point, the effect takes the altar's own position and rotation.
        const Vec3 at = top != nullptr ? top->position() : transform().position();
        const Quat turn = top != nullptr ? top->rotation() : transform().rotation();
        SceneObject* effect = copyTemplate(world(), *VfxSpawnItem, CopyPlacement::at(at, turn));
        if (effect != nullptr) {
            effect->setActive(true);
        }
    }
    state = State::Finished;
    OnStateChanged.raise(this, {State::Finished});
    world().scheduler().after(*this, kCompletionDelay, [this] {
        state = State::Idle;
        endLevel(3);
        // These calls come after ToggleEndGame. They also run when there is no controller, since
        // endLevel then just logs and returns.
        for (const AuthoredCall& call : OnSuccess) {
            call.invoke();
        }
    });
}

void AltarCounter::endLevel(std::int32_t star) {
    if (LevelController* controller = LevelController::Instance.get()) {
        controller->ToggleEndGame(star);
    } else {
        log().error("AltarCounter '" + object().path() + "': no level controller to end the level");
    }
}

void AltarCounter::NextRecipe() {
    // recipeAfter takes an index modulo the list size, so an empty list must stop here.
    if (craftingRecipeSOList.empty()) {
        return;
    }
    // With recipes A, B and C, stepping from C wraps to A; with no current recipe it starts at A.
    currentCraftingRecipeSO = currentCraftingRecipeSO == nullptr
                                  ? craftingRecipeSOList.front()
                                  : recipeAfter(craftingRecipeSOList, currentCraftingRecipeSO);
}

void AltarCounter::ToggleCanvas() {
    isOpen = !isOpen;
    setPanelShown(craft_UI.get(), isOpen, log(), "AltarCounter '" + object().path() + "'");
}

bool AltarCounter::TryAddKitchenObject(ItemObject& item) {
    // A null recipe needs nothing, so items are refused until a recipe is set.
    if (!recipeNeeds(currentCraftingRecipeSO, item.GetKitchenObjectSO())) {
        return false;
    }
    inputIngredientKitchenObjectList.emplace_back(&item);
    return true;
}

void AltarCounter::Interact(PlayerInteract&) {}

void AltarCounter::InteractAlternate(PlayerInteract&) {
    NextRecipe();
}

// Nothing calls it and what it should take out of the inventory was never settled, so it
// deliberately changes nothing (not even the base counter's log line).
void AltarCounter::InteractTransferItem(PlayerInteract&) {}

// This overload serves IInteractable and toggles the panel; the PlayerInteract one above does
// nothing.
void AltarCounter::Interact(Transform&) {
    ToggleCanvas();
}

}  // namespace altar
