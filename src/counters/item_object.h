#pragma once

#include <cstdint>

#include "counters/i_kitchen_object_parent.h"
#include "level/data/item_object_so.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace altar {

class PlateKitchenObject;
class World;

// An item lying in the world, on the root of its object. It knows the holder it sits on, and
// moving it keeps both holders in step.
class ItemObject : public Component {
  public:
    const ItemObjectSO* itemObjectSO = nullptr;
    // Set by SetKitchenObjectParent; reads empty once the holder is gone.
    Handle<IKitchenObjectParent> animalObjectParent;
    std::int32_t objectScore = 1;  // the item's share of the level score

    template <class F>
    static void describe(F& f) {
        f.field("itemObjectSO", &ItemObject::itemObjectSO);
        f.field("objectScore", &ItemObject::objectScore);
    }

    const ItemObjectSO* GetKitchenObjectSO() const { return itemObjectSO; }
    std::int32_t GetItemObjectScore() const { return objectScore; }
    IKitchenObjectParent* GetKitchenObjectParent() const { return animalObjectParent.get(); }

    // Leaves the current holder and sits on `parent`, attached at its follow point.
    void SetKitchenObjectParent(IKitchenObjectParent& parent);
    // Clears the holder's item (when there is a holder) and destroys this item's object.
    void DestroySelf();
    bool TryGetPlate(PlateKitchenObject*& plateAnimalObject);

    // A new item of kind `animalSO` from its world template, placed on `parent`; none (and a
    // logged error) when the kind has no template or the template carries no ItemObject.
    static ItemObject* SpawnKitchenObject(World& world, const ItemObjectSO* animalSO,
                                          IKitchenObjectParent& parent);
};

}  // namespace altar
