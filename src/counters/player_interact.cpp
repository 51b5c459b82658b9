/*
 * On the frame the interact key goes down, searches a sphere around the player and uses the
 * nearest interactable object it finds. The same component acts as a holder of one item, kept as a
 * handle that reads empty once the item is destroyed.
 */
#include "counters/player_interact.h"

#include <vector>

#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/world/world.h"

namespace altar {

void PlayerInteract::onUpdate() {
    const Input* input = world().service<Input>();
    if (input == nullptr || !input->keyWentDown(kInteractKey)) {
        return;
    }
    if (IInteractable* target = GetInteractableObject()) {
        target->Interact(transform());
    }
}

IInteractable* PlayerInteract::GetInteractableObject() {
    auto* physics = world().service<PhysicsWorld>();
    if (physics == nullptr) {
        log().error("PlayerInteract: no PhysicsWorld to search for interactables");
        return nullptr;
    }
    // Brings the physics scene up to date first, so objects moved earlier in this frame are found
    // where they are now.
    physics->syncTransforms();
    const Vec3 here = transform().position();
    // An object with several colliders in reach is a candidate once per collider; that
    // changes nothing about which one is nearest.
    std::vector<IInteractable*> candidates;
    for (Collider* collider : physics->overlapSphere(here, kReach)) {
        if (auto* interactable = collider->object().getComponent<IInteractable>()) {
            candidates.push_back(interactable);
        }
    }
    IInteractable* best = nullptr;
    float bestDistance = 0;
    for (IInteractable* candidate : candidates) {
        // Distance runs to the object's position, not to the collider that was hit. An object
        // centred 2.5 units away whose collider reaches into the sphere is still a candidate, but
        // loses to one centred at 1.8.
        const float distance = (candidate->GetTransform().position() - here).length();
        if (best == nullptr || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

Transform* PlayerInteract::GetKitchenObjectFollowTransform() {
    SceneObject* point = kitchenObjectHoldPoint.get();
    return point != nullptr ? &point->transform() : nullptr;
}

void PlayerInteract::SetKitchenObject(ItemObject* itemObject) {
    kitchenObject = Handle<ItemObject>(itemObject);
    // The handle is stored before the event, so listeners can already read the new item. Passing
    // null empties the hands without an event.
    if (itemObject != nullptr) {
        OnPickedSomething.raise(this);
    }
}

}  // namespace altar
