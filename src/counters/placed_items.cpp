/*
 * Matches the items lying in a placement area against a recipe by striking one open input for each
 * fitting item. The result begins with all inputs open, so a return without physics reads as
 * nothing found and everything missing.
 */
#include "counters/placed_items.h"

#include <algorithm>

#include "counters/item_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/world/world.h"

namespace altar {

PlacedItems findPlacedItems(World& world, const BoxCollider& area, const CraftingRecipeSO& recipe,
                            const std::function<void(const Collider&)>& onCollider) {
    PlacedItems out;
    out.remaining = recipe.inputKitchenSOList;
    auto* physics = world.service<PhysicsWorld>();
    if (physics == nullptr) {
        world.log().error("Craft: no PhysicsWorld to search the placement area");
        return out;
    }
    // Items the crafting panel laid down this frame must be seen where they are now.
    physics->syncTransforms();
    const Bounds bounds = area.bounds();
    const auto colliders =
        physics->overlapBox(bounds.center, bounds.size(), area.transform().rotation());
    for (Collider* collider : colliders) {
        if (onCollider) {
            onCollider(*collider);
        }
        auto* item = collider->object().getComponent<ItemObject>();
        if (item == nullptr) {
            continue;
        }
        out.foundItem = true;
        // Kinds are compared by pointer. With inputs A, A, B and three separate A items in the
        // box, the first two strike both A entries, the third finds none open and stays out of
        // `matched`, and B remains.
        auto it = std::find(out.remaining.begin(), out.remaining.end(), item->GetKitchenObjectSO());
        if (it != out.remaining.end()) {
            out.remaining.erase(it);
            out.matched.emplace_back(&collider->object());
        }
    }
    return out;
}

}  // namespace altar
