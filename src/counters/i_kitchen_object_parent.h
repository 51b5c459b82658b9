#pragma once

namespace altar {

class ItemObject;
class Transform;

// A holder of at most one item: a counter, or the player's hands.
class IKitchenObjectParent {
  public:
    virtual ~IKitchenObjectParent() = default;

    // The point an item held here is attached to; none when the holder has no such point.
    virtual Transform* GetKitchenObjectFollowTransform() = 0;
    virtual void SetKitchenObject(ItemObject* itemObject) = 0;
    virtual ItemObject* GetKitchenObject() = 0;
    virtual void ClearKitchenObject() = 0;
    virtual bool HasKitchenObject() = 0;
};

}  // namespace altar
