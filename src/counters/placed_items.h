#pragma once

#include <functional>
#include <vector>

#include "level/data/crafting_recipe_so.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace altar {

class BoxCollider;
class Collider;
class World;

// What a counter's craft found in its placement area, held against a recipe.
struct PlacedItems {
    bool foundItem = false;  // at least one collider's own object carries an ItemObject
    std::vector<const ItemObjectSO*> remaining;  // recipe entries nothing was found for
    std::vector<Handle<SceneObject>> matched;    // one object per filled entry, in query order
};

// Looks at every collider overlapping the craft's search box and matches the items among them
// against `recipe`: each item's kind fills the first open entry of that kind. The box is
// centred on the area's world bounds and reaches the bounds' full size to each side (twice
// the area), turned like the area; an item with two colliders in it is looked at twice.
// `onCollider` sees each collider first, in query order. Without a PhysicsWorld nothing is
// found (and an error is logged).
PlacedItems findPlacedItems(World& world, const BoxCollider& area, const CraftingRecipeSO& recipe,
                            const std::function<void(const Collider&)>& onCollider = {});

}  // namespace altar
