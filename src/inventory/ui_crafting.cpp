/*
 * Takes the player from choosing a recipe to receiving its result. RefreshRecipe builds the recipe
 * buttons, whose click runs ChooseRecipe; that stores curCraft, tells the counter and builds the
 * ingredient rows. TryCraftingItem then works from curCraft, and the counter answers through
 * OnCounterStateChanged, which hides or shows the panel and hands out the output. slotDictionary
 * pairs the rows in slots_UI with inventory entries, so CompareSlot has to run after the rows
 * change and before UpdateSlot can redraw them.
 */
#include "inventory/ui_crafting.h"

#include <algorithm>

#include "inventory/take_unit.h"
#include "platform/content/copy.h"
#include "platform/log/log.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/world/world.h"

namespace altar {

namespace {

// Every child of `container` but `keep`, at once: the rebuild that follows walks the
// container and reuses the copies' names.
void clearChildren(World& world, SceneObject& container, const SceneObject* keep) {
    // Handles are gathered first because destroying a child shifts the indices this loop walks; a
    // handle whose object has gone in the meantime is skipped.
    std::vector<Handle<SceneObject>> old;
    for (int i = 0; i < container.childCount(); ++i) {
        if (container.child(i) != keep) {
            old.emplace_back(container.child(i));
        }
    }
    for (auto& child : old) {
        if (SceneObject* o = child.get()) {
            world.destroyNow(*o);
        }
    }
}

// A null parent gives an empty handle, so lookups can be chained: without itemSlotContainer the
// template lookup comes back empty too, and onCreate needs to test only the templates.
Handle<SceneObject> childNamed(SceneObject* parent, std::string_view name) {
    return parent != nullptr ? Handle<SceneObject>(parent->childByName(name))
                             : Handle<SceneObject>();
}

}  // namespace

std::string UI_Crafting::who() const {
    return "UI_Crafting '" + object().path() + "'";
}

void UI_Crafting::onCreate() {
    itemSlotContainer = childNamed(&object(), "itemSlotContainer");
    itemSlotTemplate = childNamed(itemSlotContainer.get(), "itemSlotTemplate");
    SceneObject* ingr = object().childByName("Ingr");
    ingrSlotContainer = childNamed(ingr, "ingrSlotContainer");
    ingrSlotTemplate = childNamed(ingrSlotContainer.get(), "ingrSlotTemplate");
    if (!itemSlotTemplate || !ingrSlotTemplate) {
        log().error(who() +
                    ": needs itemSlotContainer/itemSlotTemplate and "
                    "Ingr/ingrSlotContainer/ingrSlotTemplate");
    }
    for (auto* templ : {itemSlotTemplate.get(), ingrSlotTemplate.get()}) {
        if (templ != nullptr) {
            templ->setActive(false);
        }
    }
    prevRect.clear();
}

Inventory* UI_Crafting::inventorySystem() const {
    InventoryHolder* holder = inventoryHolder.get();
    return holder != nullptr ? &holder->InventorySystem() : nullptr;
}

void UI_Crafting::onStart() {
    if (!inventoryHolder) {
        inventoryHolder = world().findFirst<InventoryHolder>();
        if (!inventoryHolder) {
            log().error(who() + ": no InventoryHolder in the scene");
        }
    }
    if (Inventory* inventory = inventorySystem()) {
        inventory->OnItemSlotChanged.add(
            *this, [this](Inventory*, const Inventory::ItemPtr& item) { UpdateSlot(item); });
        inventory->OnItemListChanged.add(
            *this, [this](Inventory*, const EmptyEventArgs&) { RefreshRecipe(); });
    }
    if (CraftingStation* station = craftCounter.get()) {
        station->AddOnStateChangedListener(
            *this, [this](CraftingStation::State s) { OnCounterStateChanged(s); });
    } else {
        log().error(who() + ": no craftCounter");
    }
    RefreshRecipe();
    CompareSlot(nullptr);
    if (Button* button = btnTrans.get()) {
        button->addListener(*this, [this] { TryCraftingItem(); });
    }
    CompareSlot(nullptr);
}

void UI_Crafting::RefreshRecipe() {
    SceneObject* container = itemSlotContainer.get();
    SceneObject* templ = itemSlotTemplate.get();
    CraftingStation* station = craftCounter.get();
    if (container == nullptr || templ == nullptr || station == nullptr) {
        return;
    }
    // The template lives in the same container as its copies and has to be spared, or the loop
    // below would have nothing to copy.
    clearChildren(world(), *container, templ);
    const auto& recipes = station->GetCraftingRecipeSOList();
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        const CraftingRecipeSO* recipe = recipes[i];
        SceneObject* copy =
            copyObject(world(), *templ, CopyPlacement::under(container->transform()));
        if (copy == nullptr) {
            continue;  // the copier has said why
        }
        copy->setName("Recipe" + std::to_string(i));
        copy->setActive(true);
        if (Button* button = copy->getComponent<Button>()) {
            // The button captures the recipe itself, not its index in the list. A null recipe
            // still gets a button, with its image hidden, and clicking it clears the choice.
            button->addListener(*this, [this, recipe] { ChooseRecipe(recipe); });
        }
        SceneObject* image = copy->childByName("Image");
        const ItemObjectSO* output = recipe != nullptr ? recipe->outputItemSO : nullptr;
        if (image != nullptr) {
            image->setActive(output != nullptr);
            if (Image* picture = image->getComponent<Image>(); picture != nullptr && output) {
                picture->sprite = output->icon;
            }
        }
        if (SceneObject* label = copy->childByName("Text"); label != nullptr && output) {
            if (Text* text = label->getComponent<Text>()) {
                text->text = output->fruitName;
            }
        }
    }
}

void UI_Crafting::ChooseRecipe(const CraftingRecipeSO* recipe) {
    // prevRect is the record of which rows to destroy, so it is emptied only afterwards; the
    // hidden template is not in it and survives.
    for (auto& row : prevRect) {
        if (SceneObject* o = row.get()) {
            world().destroyNow(*o);
        }
    }
    prevRect.clear();
    slots_UI.clear();
    curCraft = recipe;
    if (CraftingStation* station = craftCounter.get()) {
        // The counter learns the choice before the checks below can return, so it is told even
        // when no rows can be built.
        station->SetCurrentCraftingRecipe(recipe);
    }
    Inventory* inventory = inventorySystem();
    SceneObject* container = ingrSlotContainer.get();
    SceneObject* templ = ingrSlotTemplate.get();
    if (inventory == nullptr || container == nullptr || templ == nullptr) {
        return;
    }
    // Two of A and one of B in the recipe become {A: 2, B: 1}. A null recipe gives an empty map,
    // which leaves every row hidden.
    const auto needed = recipe != nullptr ? OutputDupicatedItem(recipe->inputKitchenSOList)
                                          : std::map<const ItemObjectSO*, std::int32_t>{};
    const auto& entries = inventory->GetItemList();
    // A row is made for each entry, wanted or not, so slots_UI runs in the list's order for
    // CompareSlot. For entries A, C, B and the counts above, Row0 shows "2", Row1 is hidden and
    // Row2 shows "1".
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SceneObject* row =
            copyObject(world(), *templ, CopyPlacement::under(container->transform()));
        if (row == nullptr) {
            continue;
        }
        row->setName("Row" + std::to_string(i));
        row->setActive(true);
        slots_UI.emplace_back(row->getComponent<ItemSlot_UI>());
        prevRect.emplace_back(row);
        const ItemObjectSO* kind = entries[i] ? entries[i]->itemDataSO : nullptr;
        // Null inputs are counted under a null key, so an entry without an asset is ruled out
        // before the lookup; otherwise it could match that key.
        const auto it = kind != nullptr ? needed.find(kind) : needed.end();
        if (it == needed.end()) {
            row->setActive(false);
            continue;
        }
        if (SceneObject* amount = row->childByName("Amount")) {
            if (Text* text = amount->getComponent<Text>()) {
                text->text = std::to_string(it->second);
            }
        }
    }
}

std::map<const ItemObjectSO*, std::int32_t> UI_Crafting::OutputDupicatedItem(
    const std::vector<const ItemObjectSO*>& inputKitchenSOList) {
    std::map<const ItemObjectSO*, std::int32_t> counts;
    for (const ItemObjectSO* kind : inputKitchenSOList) {
        ++counts[kind];
    }
    return counts;
}

// The argument is ignored: the pairs come from the holder's current inventory. They are rebuilt
// whole on each update, so rows made by ChooseRecipe are picked up by the next one. Without an
// inventory no pairs remain.
void UI_Crafting::CompareSlot(const Inventory*) {
    slotDictionary.clear();
    if (Inventory* inventory = inventorySystem()) {
        pairSlots(slotDictionary, slots_UI, inventory->itemList);
    }
}

void UI_Crafting::UpdateSlot(const std::shared_ptr<Item>& updatedSlot) {
    redrawPaired(slotDictionary, updatedSlot);
}

void UI_Crafting::TryCraftingItem() {
    const CraftingRecipeSO* recipe = curCraft;
    if (recipe == nullptr) {
        return;  // nothing chosen: the button does nothing
    }
    CraftingStation* station = craftCounter.get();
    if (station == nullptr) {
        log().error(who() + ": craft without a craftCounter");
        return;
    }
    // The state changes before any unit is taken. OnCounterStateChanged answers Crafting by
    // disabling the button and hiding the panel, which holds back a second press during the craft.
    station->SetCraftState(CraftingStation::State::Crafting);
    Inventory* inventory = inventorySystem();
    const auto& inputs = recipe->inputKitchenSOList;
    // The index is the input's place in the recipe, not a count of units taken: if the second of
    // three is missing, the others still go to points 0 and 2. A missing input does not stop the
    // step scheduled below.
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        // Only a unit really taken gets a model: no free ingredients on the counter.
        if (inventory != nullptr && inputs[i] != nullptr && takeUnit(*inventory, inputs[i])) {
            layDown(*inputs[i], i, *station);
        }
    }
    // The step belongs to the panel and asks for the counter again when it runs, so it dies
    // with either of them.
    world().scheduler().after(*this, kCraftDelay, [counter = craftCounter] {
        if (CraftingStation* s = counter.get()) {
            s->Craft();
        }
    });
}

void UI_Crafting::layDown(const ItemObjectSO& kind, std::size_t index, CraftingStation& station) {
    if (kind.visualPrefab == nullptr) {
        log().error(who() + ": '" + kind.resourcePath() + "' has no visualPrefab to lay down");
        return;
    }
    const std::size_t points = station.InputPointCount();
    if (index >= points && !reportedExtraInputs_) {
        reportedExtraInputs_ = true;
        log().warning(who() + ": the recipe has more inputs than the counter's " +
                      std::to_string(points) + " input points; the extra models go to the last");
    }
    // Indices past the end are clamped: with 3 points, 3 and 4 both become 2. The zero test is
    // needed because points is unsigned and points - 1 would wrap to a huge value.
    Transform* point = points > 0 ? station.InputPoint(std::min(index, points - 1)) : nullptr;
    Transform* top = station.CounterTop();
    CopyPlacement where;
    where.parent = top;
    // Without an input point the model goes to the counter top's own position; the top is its
    // parent in both cases.
    if (point != nullptr) {
        where.position = point->position();
    } else if (top != nullptr) {
        where.position = top->position();
    }
    where.rotation = Quat::identity();
    where.localScale = Vec3(kInputScale, kInputScale, kInputScale);
    copyTemplate(world(), *kind.visualPrefab, where);
}

void UI_Crafting::OnCounterStateChanged(CraftingStation::State state) {
    using State = CraftingStation::State;
    const bool idleLike = state == State::Idle || static_cast<std::int32_t>(state) > 3;
    if (Button* button = btnTrans.get()) {
        button->interactable = idleLike;
    }
    // Finished and Failed count as running too, so the panel stays hidden until the counter
    // reports another state. Only transparency and hit testing change; the object stays active.
    const bool running =
        state == State::Crafting || state == State::Finished || state == State::Failed;
    if (CanvasGroup* group = getComponent<CanvasGroup>()) {
        group->alpha = running ? 0.0f : 1.0f;
        // An unseen panel catches nothing, so a hidden recipe button cannot change a craft.
        group->blocksRaycasts = !running;
    }
    // The output comes from curCraft, the panel's own choice, so that must still be the recipe
    // that was started; the blocked raycasts above keep clicks from changing it. One unit is added
    // for each Finished notification.
    if (state == State::Finished && curCraft != nullptr && curCraft->outputItemSO != nullptr) {
        if (Inventory* inventory = inventorySystem()) {
            inventory->AddItem(curCraft->outputItemSO, 1);
        }
    }
}

}  // namespace altar
