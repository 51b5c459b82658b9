/*
 * Crafts from the items in a placement area and shows a running score for the items in the world.
 * Craft decides the outcome at once, and a delayed callback brings the state back to Idle. Each
 * frame recomputes the score from the item list, but the list itself is rebuilt only while Idle,
 * so consumed items go on counting until the station is idle again. The state is shared with the
 * crafting panel, which can write it without a report.
 */
#include "counters/score_counter.h"
#include "counters/counter_panel.h"

#include <algorithm>

#include "counters/placed_items.h"
#include "platform/content/copy.h"
#include "platform/math/saturating.h"
#include "platform/text/number_format.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/world/world.h"

namespace altar {

void ScoreCounter::onUpdate() {
    // The score uses the list as the previous refresh left it, so an item that appears while Idle
    // counts from the frame after it is listed.
    UpdateScore();
    if (state == State::Crafting) {
        raiseState(State::Crafting);
    } else if (state == State::Idle) {
        raiseState(State::Idle);
        refreshList();
    }
}

void ScoreCounter::refreshList() {
    // Walks the world's index of items in place; an entry that already names the same item
    // keeps its handle, so an unchanged scene costs neither allocations nor handle copies.
    std::size_t at = 0;
    world().forEach<ItemObject>([&](ItemObject& item) {
        const std::int32_t score = item.GetItemObjectScore();
        if (at < inputItemObjectList.size()) {
            ListedItem& listed = inputItemObjectList[at];
            // A handle whose item was destroyed reads null and so differs from the live item,
            // which makes a stale entry get replaced here.
            if (listed.itemObject.get() != &item) {
                listed.itemObject = Handle<ItemObject>(item);
            }
            listed.objectScore = score;
        } else {
            inputItemObjectList.push_back({Handle<ItemObject>(item), score});
        }
        ++at;
    });
    // Cuts off what is left of a longer earlier list: five entries and three live items leave
    // three.
    inputItemObjectList.resize(at);
}

const LevelNodeSO* ScoreCounter::level() const {
    const LevelController* controller =
        gameManager ? gameManager.get() : LevelController::Instance.get();
    return controller != nullptr ? controller->GetCurrentNodeSO() : nullptr;
}

void ScoreCounter::UpdateScore() {
    std::int32_t sum = 0;
    for (const ListedItem& listed : inputItemObjectList) {
        // The sum stops at the integer limit instead of wrapping round to a negative score.
        sum = saturatingAdd(sum, listed.objectScore);
    }
    const LevelNodeSO* node = level();
    // This runs every frame, so the flag keeps a missing level from filling the log; the error is
    // written once per counter.
    if (node == nullptr && !reportedNoLevel_) {
        reportedNoLevel_ = true;
        log().error("ScoreCounter '" + object().path() +
                    "': no level to score against (gameManager or a running level controller)");
    }
    // A full score of 0 (or no level) shows 0 rather than dividing by zero.
    const float star3 = node != nullptr ? static_cast<float>(node->Star3Score) : 0.0f;
    // Stored as a fraction without an upper limit: scores of 30 and 45 against a Star3Score of 100
    // give 0.75, and a sum of 150 gives 1.5.
    currentTotalScore = static_cast<float>(safeDivide(static_cast<float>(sum), star3));
    RectTransform* panel = craft_UI.get();
    if (panel == nullptr) {
        return;
    }
    // The label is looked for again only when the panel or the label itself changed.
    Text* label = scoreLabel_.get();
    // A label that is hidden or was moved out from under the panel counts as changed too.
    // Forgetting the shown score then forces the text to be formatted afresh.
    if (label == nullptr || labelPanel_ != craft_UI || !label->object().activeInHierarchy() ||
        !label->transform().isChildOf(panel->transform())) {
        label = panel->object().getComponentInChildren<Text>();
        scoreLabel_ = Handle<Text>(label);
        labelPanel_ = craft_UI;
        shownScore_.reset();
    }
    if (label == nullptr) {
        return;
    }
    // Formatted only when the figure changed, and written only when the text differs.
    if (!shownScore_ || *shownScore_ != currentTotalScore) {
        shownScore_ = currentTotalScore;
        shownText_ = formatPercentOneDecimal(currentTotalScore);
    }
    // Compares with what the label really holds, so text written there by other code is replaced
    // on the next update.
    if (label->text != shownText_) {
        label->text = shownText_;
    }
}

void ScoreCounter::Craft() {
    const CraftingRecipeSO* recipe = currentCraftingRecipeSO;
    if (recipe == nullptr) {
        log().error("ScoreCounter '" + object().path() + "': Craft without a recipe");
        return;
    }
    BoxCollider* area = placeItemsArea.get();
    if (area == nullptr) {
        log().error("ScoreCounter '" + object().path() + "': Craft without a placeItemsArea");
        return;
    }
    PlacedItems found = findPlacedItems(world(), *area, *recipe);
    if (found.foundItem) {
        state = State::Crafting;
    }

    // One open entry fails the whole craft, yet the items that did match are still used up: with
    // inputs A and B and only A laid down, A is destroyed after the 3 second delay. A recipe
    // without inputs has nothing open and succeeds.
    if (!found.remaining.empty()) {
        state = State::Failed;
        log().info("No match, try again!");
        // The completion belongs to the counter: it is dropped if the counter goes first, and
        // it destroys only what still exists.
        world().scheduler().after(*this, kCompletionDelay, [this, matched = found.matched] {
            // `matched` is the callback's own copy, because `found` ends when Craft returns.
            for (const Handle<SceneObject>& h : matched) {
                if (SceneObject* o = h.get()) {
                    world().destroy(*o);
                }
            }
            state = State::Idle;
        });
        return;
    }

    log().info("Have all items for craft");
    Transform* top = topPoint();
    Handle<SceneObject> shown;
    const ItemObjectSO* output = recipe->outputItemSO;
    // A missing output is logged but does not stop the craft: the inputs are still consumed and
    // the state still becomes Finished. `shown` then stays empty and the later cleanup skips it.
    if (output != nullptr && output->visualPrefab != nullptr) {
        shown = copyTemplate(world(), *output->visualPrefab,
                             top != nullptr ? CopyPlacement::under(*top) : CopyPlacement{});
    } else {
        log().error("ScoreCounter '" + object().path() + "': the recipe '" +
                    recipe->resourcePath() + "' has no output to show");
    }
    if (VfxSpawnItem != nullptr) {
        // The effect appears at the counter top, or at the counter's own position and rotation
        // when no top point is set.
        const Vec3 at = top != nullptr ? top->position() : transform().position();
        const Quat turn = top != nullptr ? top->rotation() : transform().rotation();
        copyTemplate(world(), *VfxSpawnItem, CopyPlacement::at(at, turn));
    }
    // On success the inputs disappear at once, while the product stays on show for the delay.
    for (const Handle<SceneObject>& h : found.matched) {
        if (SceneObject* o = h.get()) {
            world().destroy(*o);
        }
    }
    state = State::Finished;
    // onUpdate reports only Crafting and Idle, so Finished has to be raised here. The state is
    // written first so that a listener calling IsFinished gets true.
    raiseState(State::Finished);
    world().scheduler().after(*this, kCompletionDelay, [this, shown] {
        if (SceneObject* o = shown.get()) {
            world().destroy(*o);
        }
        // Only the state changes here; listeners hear of Idle from the next onUpdate that finds
        // it.
        state = State::Idle;
    });
}

void ScoreCounter::NextRecipe() {
    // Stepping needs both a list and a current recipe to start from; without either the selection
    // stays as it is.
    if (currentCraftingRecipeSO == nullptr || craftingRecipeSOList.empty()) {
        return;
    }
    currentCraftingRecipeSO = recipeAfter(craftingRecipeSOList, currentCraftingRecipeSO);
}

void ScoreCounter::ToggleCanvas() {
    isOpen = !isOpen;
    setPanelShown(craft_UI.get(), isOpen, log(), "ScoreCounter '" + object().path() + "'");
}

bool ScoreCounter::TryAddKitchenObject(ItemObject& itemObject) {
    if (!recipeNeeds(currentCraftingRecipeSO, itemObject.GetKitchenObjectSO())) {
        return false;
    }
    // This entry counts towards the score until the next idle refresh rewrites the list from the
    // items in the world.
    inputItemObjectList.push_back(
        {Handle<ItemObject>(&itemObject), itemObject.GetItemObjectScore()});
    return true;
}

// Empty because the player's interact key arrives through the Transform overload, which toggles
// the panel.
void ScoreCounter::Interact(PlayerInteract&) {}

Transform* ScoreCounter::InputPoint(std::size_t index) const {
    // An index past the end gives the same null as a point that no longer exists, so callers need
    // one check for both.
    if (index >= inputPoints.size()) {
        return nullptr;
    }
    SceneObject* point = inputPoints[index].get();
    return point != nullptr ? &point->transform() : nullptr;
}

void ScoreCounter::AddOnStateChangedListener(const Object& owner,
                                             std::function<void(State)> handler) {
    // The wrapper passes on just the state, so listeners need not know ScoreCounter or its event
    // arguments.
    OnStateChanged.add(
        owner, [handler = std::move(handler)](ScoreCounter*, const OnStateChangedEventArgs& a) {
            handler(a.state);
        });
}

void ScoreCounter::InteractAlternate(PlayerInteract&) {
    NextRecipe();
}

// Nothing calls it and what it should take out of the inventory was never settled, so it
// deliberately changes nothing (not even the base counter's log line).
void ScoreCounter::InteractTransferItem(PlayerInteract&) {}

void ScoreCounter::Interact(Transform&) {
    ToggleCanvas();
}

}  // namespace altar
