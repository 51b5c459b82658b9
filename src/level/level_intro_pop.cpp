/*
 * Fills the popup with one icon per goal ingredient and closes it on a timer. onCreate finds and
 * hides the icon that SetGoals copies, so goals can only be set after creation.
 */
#include "level/level_intro_pop.h"

#include "platform/content/copy.h"
#include "platform/ui/image.h"
#include "platform/world/world.h"

namespace altar {

void LevelIntroPop::onCreate() {
    Popup::onCreate();
    goalParent = object().childByName("PopupTop");
    SceneObject* parent = goalParent.get();
    goalItem = parent != nullptr ? parent->childByName("GoalItem") : nullptr;
    if (SceneObject* item = goalItem.get()) {
        item->setActive(false);
    } else {
        log().error("LevelIntroPop on '" + object().path() +
                    "' needs a child PopupTop holding a GoalItem; no goals can be shown");
    }
}

void LevelIntroPop::onStart() {
    Popup::onStart();
    world().scheduler().after(*this, kShowSeconds, [this] { Close(); });
}

void LevelIntroPop::SetTitle(const std::string& title) {
    if (Text* label = titleText.get()) {
        label->text = title;
    }
}

void LevelIntroPop::SetGoals(const CraftingRecipeSO* recipe) {
    SceneObject* parent = goalParent.get();
    SceneObject* icon = goalItem.get();
    // Only the missing recipe is logged here, since onCreate has already reported a missing
    // PopupTop or GoalItem.
    if (recipe == nullptr || parent == nullptr || icon == nullptr) {
        if (recipe == nullptr) {
            log().error("LevelIntroPop on '" + object().path() + "': no goal recipe to show");
        }
        return;
    }
    // Copies are added without removing earlier ones, so a second call would put its icons beside
    // the first set.
    for (const ItemObjectSO* kind : recipe->inputKitchenSOList) {
        log().info(kind != nullptr ? kind->resourcePath() : std::string("none"));
        SceneObject* copy = copyObject(world(), *icon, CopyPlacement::under(parent->transform()));
        if (copy == nullptr || kind == nullptr) {
            continue;  // an empty entry keeps its copy hidden
        }
        // The source icon was hidden in onCreate, so a copy has to be switched on to be seen.
        copy->setActive(true);
        if (auto* image = copy->getComponentInChildren<Image>(true)) {
            image->sprite = kind->icon;
        }
    }
}

void LevelIntroPop::OnPlayButtonPressed() {
    Remove();
}

}  // namespace altar
