#pragma once

#include <vector>

#include "counters/item_object.h"
#include "platform/events/event.h"

namespace altar {

// An item that carries a set of ingredient kinds, each at most once.
class PlateKitchenObject : public ItemObject {
  public:
    struct OnIngredientAddedEventArgs {
        const ItemObjectSO* animalSO = nullptr;
    };

    Event<OnIngredientAddedEventArgs, PlateKitchenObject> OnIngredientAdded;
    std::vector<const ItemObjectSO*> validAnimalSOList;  // the kinds the plate accepts
    std::vector<const ItemObjectSO*> animalSOList;       // the kinds on it, in the order added

    template <class F>
    static void describe(F& f) {
        ItemObject::describe(f);
        f.field("validAnimalSOList", &PlateKitchenObject::validAnimalSOList);
    }

    // Adds a kind the plate accepts and does not carry yet; false otherwise.
    bool TryAddIngredient(const ItemObjectSO* animalSO);
    std::vector<const ItemObjectSO*>& GeAnimalSOList() { return animalSOList; }
};

}  // namespace altar
