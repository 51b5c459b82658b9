#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "level/data/crafting_recipe_so.h"

namespace altar {

class Log;
class RectTransform;

// What the scoring counter and the altar share besides the craft search: stepping through
// their recipes and showing or hiding their panel.

// The entry after `current` in `list`, wrapping to the first; the first when `current` is not
// in the list. The list must not be empty.
inline const CraftingRecipeSO* recipeAfter(const std::vector<const CraftingRecipeSO*>& list,
                                           const CraftingRecipeSO* current) {
    const auto it = std::find(list.begin(), list.end(), current);
    const std::size_t next = it == list.end() ? 0 : static_cast<std::size_t>(it - list.begin()) + 1;
    return list[next % list.size()];
}

// Whether `recipe` lists the kind among its ingredients.
inline bool recipeNeeds(const CraftingRecipeSO* recipe, const ItemObjectSO* kind) {
    if (recipe == nullptr) {
        return false;
    }
    const auto& inputs = recipe->inputKitchenSOList;
    return std::find(inputs.begin(), inputs.end(), kind) != inputs.end();
}

// Shows (alpha 1) or hides (alpha 0) the panel through its canvas group; logs when it has none.
void setPanelShown(RectTransform* panel, bool shown, Log& log, std::string_view counterName);

}  // namespace altar
