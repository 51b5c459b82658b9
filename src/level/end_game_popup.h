#pragma once

#include "inventory/inventory_holder.h"
#include "level/popup.h"
#include "platform/content/template.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text.h"

namespace altar {

// The base of the level's end popup: what it shows besides the stars, and the scene's
// inventory, found when the popup is created.
class EndGamePopup : public Popup {
  public:
    Handle<Text> scoreText;
    Handle<SceneObject> goalGroup;
    const Template* endGameGoalWidgetPrefab = nullptr;
    Handle<InventoryHolder> inventoryHolder;  // the first one in the scene

    template <class F>
    static void describe(F& f) {
        Popup::describe(f);
        f.field("scoreText", &EndGamePopup::scoreText);
        f.field("goalGroup", &EndGamePopup::goalGroup);
        f.field("endGameGoalWidgetPrefab", &EndGamePopup::endGameGoalWidgetPrefab);
    }

    void onCreate() override;
};

}  // namespace altar
