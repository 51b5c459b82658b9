#pragma once

#include "counters/base_counter.h"
#include "counters/i_interactable.h"
#include "counters/i_kitchen_object_parent.h"
#include "platform/camera/camera.h"
#include "platform/events/event.h"
#include "platform/input/key.h"
#include "platform/math/vec.h"
#include "platform/physics/layer_mask.h"

namespace altar {

// On the player's character: the interact key uses the nearest interactable within reach,
// and the player can hold one item at its hold point.
class PlayerInteract : public Component, public IKitchenObjectParent {
  public:
    struct OnSelectedCounterChangedEventArgs {
        BaseCounter* selectedCounter = nullptr;
    };

    static constexpr Key kInteractKey = Key::E;
    static constexpr float kReach = 2;  // radius of the sphere searched, world units

    Event<EmptyEventArgs, PlayerInteract> OnPickedSomething;
    // Nothing selects a counter, so this is never raised.
    Event<OnSelectedCounterChangedEventArgs, PlayerInteract> OnSelectedCounterChanged;
    Handle<BaseCounter> selectedCounter;
    Handle<ItemObject> kitchenObject;
    bool isWalking = false;
    Vec3 lastInteractDir{};
    Handle<SceneObject> kitchenObjectHoldPoint;
    Handle<SceneObject> objectGrabPointTransform;
    LayerMask pickUpLayerMask = 0;
    LayerMask countersLayerMask = 0;
    Handle<Camera> myCam;

    template <class F>
    static void describe(F& f) {
        f.field("kitchenObjectHoldPoint", &PlayerInteract::kitchenObjectHoldPoint);
        f.field("objectGrabPointTransform", &PlayerInteract::objectGrabPointTransform);
        f.field("pickUpLayerMask", &PlayerInteract::pickUpLayerMask);
        f.field("countersLayerMask", &PlayerInteract::countersLayerMask);
        f.field("myCam", &PlayerInteract::myCam);
    }

    void onUpdate() override;

    // The nearest interactable whose collider is within reach; ties go to the one the
    // physics query returned first. None when nothing is in reach.
    IInteractable* GetInteractableObject();
    bool IsMoving() const { return isWalking; }

    // IKitchenObjectParent
    Transform* GetKitchenObjectFollowTransform() override;
    void SetKitchenObject(ItemObject* itemObject) override;
    ItemObject* GetKitchenObject() override { return kitchenObject.get(); }
    void ClearKitchenObject() override { kitchenObject.reset(); }
    bool HasKitchenObject() override { return kitchenObject.alive(); }
};

}  // namespace altar
