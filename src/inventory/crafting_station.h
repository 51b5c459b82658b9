#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "level/data/crafting_recipe_so.h"
#include "platform/core/object.h"

namespace altar {

class Transform;

// What the crafting panel needs from the counter that crafts, so the inventory folder never
// includes the counters' headers. The scoring counter implements it over its own members.
class CraftingStation {
  public:
    // The counter's craft states; the panel reacts to each report.
    enum class State : std::int32_t { Idle = 0, Crafting = 1, Finished = 2, Failed = 3 };

    virtual ~CraftingStation() = default;

    // The recipes the panel lists as buttons, in order.
    virtual const std::vector<const CraftingRecipeSO*>& GetCraftingRecipeSOList() const = 0;
    // The recipe the counter works on from now on.
    virtual void SetCurrentCraftingRecipe(const CraftingRecipeSO* recipe) = 0;
    // Writes the state without reporting it.
    virtual void SetCraftState(State state) = 0;
    // Where ingredient `index` is laid down; none when the counter has no such point.
    virtual Transform* InputPoint(std::size_t index) const = 0;
    virtual std::size_t InputPointCount() const = 0;
    // The parent of laid-down ingredients; none when not authored.
    virtual Transform* CounterTop() const = 0;
    virtual void Craft() = 0;
    // Calls `handler` with every state report; dropped when `owner` is destroyed.
    virtual void AddOnStateChangedListener(const Object& owner,
                                           std::function<void(State)> handler) = 0;
};

}  // namespace altar
