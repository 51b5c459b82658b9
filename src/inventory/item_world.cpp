/*
 * Creates and shows items lying in the scene. There are two spawn paths: one copies the shared
 * template from ItemAssets, the other copies the asset's own model, and both end in giveItem,
 * which makes sure the copy has an ItemWorld and sets its entry. The drop operations pick a random
 * direction and then spawn. Spawns and drops return null on failure, so callers must check.
 */
#include "inventory/item_world.h"

#include <cmath>

#include "inventory/item_assets.h"
#include "inventory/loot_behaviour.h"
#include "platform/content/copy.h"
#include "platform/log/log.h"
#include "platform/physics/rigid_body.h"
#include "platform/random/random.h"
#include "platform/world/world.h"

namespace altar {

namespace {

// Uses the ItemWorld the template already carries, or adds one, so a plain model can serve as a
// world item too.
ItemWorld* giveItem(SceneObject* copy, const std::shared_ptr<Item>& item) {
    if (copy == nullptr) {
        return nullptr;  // the copier has said why
    }
    ItemWorld* shown = copy->getComponent<ItemWorld>();
    if (shown == nullptr) {
        shown = &copy->addComponent<ItemWorld>();
    }
    shown->SetItem(item);
    return shown;
}

}  // namespace

// Dividing by the length turns (0.3, 0.4), of length 0.5, into (0.6, 0.8). The points come from a
// square, so diagonal directions are somewhat likelier than those along the axes.
Vec3 ItemWorld::RandomDirection(World& world) {
    Random& random = world.random();
    const float x = random.range(-1.0f, 1.0f);
    const float y = random.range(-1.0f, 1.0f);
    const float length = std::sqrt(x * x + y * y);
    // Guards the division; a drop then lands exactly on its starting point.
    if (length <= 0.00001f) {
        return {};
    }
    return {x / length, y / length, 0};
}

ItemWorld* ItemWorld::SpawnItemWorld(World& world, Vec3 position,
                                     const std::shared_ptr<Item>& item) {
    ItemAssets* assets = ItemAssets::Instance.get();
    if (assets == nullptr || assets->pfItemWorld == nullptr) {
        world.log().error("ItemWorld: no ItemAssets with a pfItemWorld template to spawn from");
        return nullptr;
    }
    SceneObject* copy =
        copyTemplate(world, *assets->pfItemWorld, CopyPlacement::at(position, Quat::identity()));
    return giveItem(copy, item);
}

// With direction (0.6, 0.8), a drop from (10, 5) appears at (14.8, 11.4) and gets an impulse of
// (24, 32).
ItemWorld* ItemWorld::DropItem(World& world, Vec3 dropPosition, const std::shared_ptr<Item>& item) {
    const Vec3 d = RandomDirection(world);
    ItemWorld* dropped = SpawnItemWorld(world, dropPosition + d * kDropDistance, item);
    if (dropped == nullptr) {
        return nullptr;
    }
    if (RigidBody* body = dropped->getComponent<RigidBody>()) {
        body->addForce(d * kDropImpulse, ForceMode::Impulse);
    } else {
        // The item still counts as dropped: it stays where it was spawned and is returned.
        world.log().error("ItemWorld '" + dropped->object().path() + "': no body to push");
    }
    return dropped;
}

ItemWorld* ItemWorld::SpawnItemWorld(World& world, Vec3 position, const std::shared_ptr<Item>& item,
                                     const ItemObjectSO& kitchenObjectSO) {
    if (kitchenObjectSO.visualPrefab == nullptr) {
        world.log().error("ItemWorld: '" + kitchenObjectSO.resourcePath() +
                          "' has no visualPrefab to spawn");
        return nullptr;
    }
    SceneObject* copy = copyTemplate(world, *kitchenObjectSO.visualPrefab,
                                     CopyPlacement::at(position, Quat::identity()));
    // A world item lies still: the model's loot behaviour is taken off the copy.
    if (copy != nullptr) {
        for (LootBehaviour* loot : copy->getComponents<LootBehaviour>()) {
            // LootBehaviour does not derive from Component, so the cast crosses from the interface
            // to the component side of the same object; it gives null if there is none.
            if (auto* component = dynamic_cast<Component*>(loot)) {
                world.destroyNow(*component);
            }
        }
    }
    return giveItem(copy, item);
}

ItemWorld* ItemWorld::DropItem(World& world, Vec3 dropPosition, const std::shared_ptr<Item>& item,
                               const ItemObjectSO& kitchenObjectSO) {
    const Vec3 d = RandomDirection(world);
    return SpawnItemWorld(world, dropPosition + d, item, kitchenObjectSO);
}

// Looks up only what is still missing, so it can be called repeatedly and keeps handles that are
// already set.
void ItemWorld::findParts() {
    if (!spriteRenderer) {
        spriteRenderer = getComponent<SpriteRenderer>();
    }
    if (!textMeshPro) {
        if (SceneObject* child = object().childByName("Text")) {
            textMeshPro = child->getComponent<WorldText>();
        }
    }
}

void ItemWorld::onCreate() {
    findParts();
}

void ItemWorld::SetItem(const std::shared_ptr<Item>& newItem) {
    // Makes the parts available even if SetItem is called before onCreate.
    findParts();
    item = newItem;
    // A null entry is stored, but the sprite and label keep what they showed before.
    if (!item) {
        return;
    }
    // A model without a sprite renderer keeps its own look.
    if (SpriteRenderer* renderer = spriteRenderer.get()) {
        if (ItemAssets::Instance) {
            renderer->sprite = item->GetSprite();
        } else {
            log().error("ItemWorld '" + object().path() + "': no ItemAssets for the item's sprite");
        }
    }
    if (WorldText* label = textMeshPro.get()) {
        // A single item needs no number: 1 gives an empty label, 2 gives "2".
        label->text = item->amount < 2 ? std::string() : std::to_string(item->amount);
    }
}

// Destroys the whole scene object, not just this component.
void ItemWorld::DestroySelf() {
    world().destroy(object());
}

}  // namespace altar
