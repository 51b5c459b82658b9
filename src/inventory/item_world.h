#pragma once

#include <memory>

#include "inventory/item.h"
#include "level/data/item_object_so.h"
#include "platform/content/shared_codec.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/math/vec.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"

namespace altar {

class World;

// An inventory entry lying in the scene: the sprite of its kind and a count label (its child
// "Text"). The static operations put world items at a point or drop them around one.
class ItemWorld : public Component {
  public:
    static constexpr float kDropDistance = 8;
    static constexpr float kDropImpulse = 40;

    std::shared_ptr<Item> item;
    Handle<SpriteRenderer> spriteRenderer;
    Handle<WorldText> textMeshPro;  // the label of the child "Text"

    template <class F>
    static void describe(F& f) {
        f.field("item", &ItemWorld::item);
    }

    // A copy of the item assets' world-item template at `position`, showing `item`.
    static ItemWorld* SpawnItemWorld(World& world, Vec3 position,
                                     const std::shared_ptr<Item>& item);
    // Spawned 8 units away in a random direction of the x-y plane and pushed on that way.
    static ItemWorld* DropItem(World& world, Vec3 dropPosition, const std::shared_ptr<Item>& item);
    // A copy of the asset's own model at `position`, showing `item`.
    static ItemWorld* SpawnItemWorld(World& world, Vec3 position, const std::shared_ptr<Item>& item,
                                     const ItemObjectSO& kitchenObjectSO);
    // The asset's model one unit away in a random direction, without a push.
    static ItemWorld* DropItem(World& world, Vec3 dropPosition, const std::shared_ptr<Item>& item,
                               const ItemObjectSO& kitchenObjectSO);
    // x and y uniform in [-1, 1], z 0, scaled to length 1; zero when (nearly) zero.
    static Vec3 RandomDirection(World& world);

    void onCreate() override;
    void SetItem(const std::shared_ptr<Item>& newItem);
    const std::shared_ptr<Item>& GetItem() const { return item; }
    void DestroySelf();

  private:
    void findParts();
};

}  // namespace altar
