#pragma once

#include <string>
#include <vector>

#include "level/data/item_object_so.h"
#include "platform/content/asset.h"
#include "platform/content/sprite.h"

namespace altar {

// A data asset ("SO"): one recipe, ingredient kinds and one output kind. A kind listed n times must
// be supplied n times; the order carries no meaning, and an empty list needs nothing.
class CraftingRecipeSO : public Asset {
  public:
    std::vector<const ItemObjectSO*> inputKitchenSOList;
    const ItemObjectSO* outputItemSO = nullptr;
    std::string recipeName;
    const Sprite* recipeImage = nullptr;

    template <class F>
    static void describe(F& f) {
        f.field("inputKitchenSOList", &CraftingRecipeSO::inputKitchenSOList);
        f.field("outputItemSO", &CraftingRecipeSO::outputItemSO);
        f.field("recipeName", &CraftingRecipeSO::recipeName);
        f.field("recipeImage", &CraftingRecipeSO::recipeImage);
    }
};

}  // namespace altar
