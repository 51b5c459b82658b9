/*
 * Accepts an ingredient only if its kind is valid and not yet on the plate, and records it before
 * raising the event, so listeners see the updated list.
 */
#include "counters/plate_kitchen_object.h"

#include <algorithm>

namespace altar {

bool PlateKitchenObject::TryAddIngredient(const ItemObjectSO* animalSO) {
    const auto has = [animalSO](const std::vector<const ItemObjectSO*>& list) {
        return std::find(list.begin(), list.end(), animalSO) != list.end();
    };
    if (!has(validAnimalSOList) || has(animalSOList)) {
        return false;
    }
    animalSOList.push_back(animalSO);
    OnIngredientAdded.raise(this, {animalSO});
    return true;
}

}  // namespace altar
