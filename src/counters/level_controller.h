#pragma once

#include <cstdint>
#include <functional>

#include "level/crafting_recipe_so.h"
#include "level/level_node_so.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace altar {

// What the counters need from the level play controller. The controller implements it and,
// when it is created, also points `LevelController::Instance` at itself (next to its own
// `Instance`), so the counters never include the controller's header.
class LevelController {
public:
    // The controller of the running level; empty once it is gone.
    static Handle<LevelController> Instance;

    virtual ~LevelController() = default;

    // Ends the level with `star` stars (0 to 3).
    virtual void ToggleEndGame(std::int32_t star) = 0;
    // The level being played (its Star3Score is the scoring counter's full score); may be none.
    virtual const LevelNodeSO* GetCurrentNodeSO() const = 0;
    // Calls `handler` with the goal recipe each time the controller announces it; the
    // subscription is dropped when `owner` is destroyed.
    virtual void AddOnRecipeLoadedListener(
        const Object& owner, std::function<void(const CraftingRecipeSO* goalRecipeSO)> handler) = 0;
};

}  // namespace altar
