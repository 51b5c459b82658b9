/*
 * Supplies what counters inherit: one item held by handle, a top point to attach it to, and
 * interactions that just write a log line unless overridden.
 */
#include "counters/base_counter.h"

#include "platform/log/log.h"

namespace altar {

Event<EmptyEventArgs, BaseCounter> BaseCounter::OnAnyObjectPlacedHere;

// Callers must handle null, as the altar does by falling back to its own transform.
Transform* BaseCounter::topPoint() const {
    SceneObject* point = counterTopPoint.get();
    return point != nullptr ? &point->transform() : nullptr;
}

Transform* BaseCounter::GetKitchenObjectFollowTransform() {
    return topPoint();
}

void BaseCounter::SetKitchenObject(ItemObject* itemObject) {
    kitchenObject = Handle<ItemObject>(itemObject);
    // Setting null empties the counter without raising the event.
    if (itemObject != nullptr) {
        OnAnyObjectPlacedHere.raise(this);
    }
}

void BaseCounter::Interact(PlayerInteract&) {
    log().info("BaseCounter.Interact();");
}

void BaseCounter::InteractAlternate(PlayerInteract&) {
    log().info("BaseCounter.InteractAlt();");
}

void BaseCounter::InteractTransferItem(PlayerInteract&) {
    log().info("BaseCounter.InteractTrans();");
}

}  // namespace altar
