/*
 * Keeps an item and its holder pointing at each other, and creates and removes items through that
 * link. A spawned item is copied from its kind's template and then placed by the same call that
 * moves an existing item, so the item's handle and the holder's record are written together.
 * Removal clears the holder before the object goes to the world for destruction.
 */
#include "counters/item_object.h"

#include "counters/plate_kitchen_object.h"
#include "platform/content/copy.h"
#include "platform/world/world.h"

namespace altar {

void ItemObject::SetKitchenObjectParent(IKitchenObjectParent& parent) {
    // The old holder lets go before the new one is asked, so giving an item to the player who
    // already holds it finds empty hands and logs no error.
    if (IKitchenObjectParent* previous = animalObjectParent.get()) {
        previous->ClearKitchenObject();
    }
    animalObjectParent = Handle<IKitchenObjectParent>(&parent);
    if (parent.HasKitchenObject()) {
        log().error("IKitchenObjectParent already has a KitchenObject!");
    }
    parent.SetKitchenObject(this);
    // A holder without a follow point still gets the item, which then keeps its present parent and
    // position.
    if (Transform* follow = parent.GetKitchenObjectFollowTransform()) {
        transform().setParent(follow, true);
        transform().setLocalPosition(Vec3{});
    }
}

void ItemObject::DestroySelf() {
    // An item that never had a holder (or whose holder is gone) has nothing to clear.
    if (IKitchenObjectParent* holder = animalObjectParent.get()) {
        holder->ClearKitchenObject();
    }
    world().destroy(object());
}

bool ItemObject::TryGetPlate(PlateKitchenObject*& plateAnimalObject) {
    // The cast overwrites the caller's pointer in both cases, so a non-plate leaves it null.
    plateAnimalObject = dynamic_cast<PlateKitchenObject*>(this);
    return plateAnimalObject != nullptr;
}

ItemObject* ItemObject::SpawnKitchenObject(World& world, const ItemObjectSO* animalSO,
                                           IKitchenObjectParent& parent) {
    if (animalSO == nullptr || animalSO->visualPrefab == nullptr) {
        world.log().error(
            "SpawnKitchenObject: the item kind " +
            (animalSO != nullptr ? "'" + animalSO->resourcePath() + "'" : std::string("(none)")) +
            " has no visualPrefab");
        return nullptr;
    }
    SceneObject* copy = copyTemplate(world, *animalSO->visualPrefab);
    if (copy == nullptr) {
        return nullptr;  // the copier has said why
    }
    auto* item = copy->getComponent<ItemObject>();
    // The copy is already in the world here, so it has to be destroyed on this path or it would
    // stay behind without a holder.
    if (item == nullptr) {
        world.log().error("SpawnKitchenObject: the visualPrefab of '" + animalSO->resourcePath() +
                          "' has no ItemObject on its root");
        world.destroy(*copy);
        return nullptr;
    }
    item->SetKitchenObjectParent(parent);
    return item;
}

}  // namespace altar
