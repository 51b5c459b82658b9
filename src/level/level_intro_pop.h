#pragma once

#include <string>

#include "level/data/crafting_recipe_so.h"
#include "level/popup.h"
#include "platform/content/template.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text.h"

namespace altar {

// The level's intro popup ("Pop" names a popup), opened with the level: one icon per ingredient of
// the goal, closing itself after 1.5 seconds of game time; its play control removes it at once.
class LevelIntroPop : public Popup {
  public:
    static constexpr float kShowSeconds = 1.5f;

    Handle<SceneObject> goalGroup;         // not read
    const Template* goalPrefab = nullptr;  // not read
    Handle<SceneObject> goalParent;        // the child "PopupTop", found on creation
    Handle<SceneObject> goalItem;          // its child "GoalItem": one icon, copied per ingredient
    Handle<Text> titleText;                // optional: shows the level's own title

    template <class F>
    static void describe(F& f) {
        Popup::describe(f);
        f.field("goalGroup", &LevelIntroPop::goalGroup);
        f.field("goalPrefab", &LevelIntroPop::goalPrefab);
        f.field("titleText", &LevelIntroPop::titleText);
        f.action("OnPlayButtonPressed", &LevelIntroPop::OnPlayButtonPressed);
    }

    void onCreate() override;
    void onStart() override;

    // One copy of the goal icon per ingredient, in order; an empty entry gets a hidden copy.
    void SetGoals(const CraftingRecipeSO* recipe);
    void SetTitle(const std::string& title);
    void OnPlayButtonPressed();
};

}  // namespace altar
