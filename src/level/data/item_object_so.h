#pragma once

#include <cstdint>
#include <string>

#include "inventory/types/item_type.h"
#include "platform/content/asset.h"
#include "platform/content/sprite.h"
#include "platform/content/template.h"

namespace altar {

// A data asset ("SO" marks an authored data asset, shared read-only): one kind of item: a fruit, an
// animal, a potion, a piece of equipment.
class ItemObjectSO : public Asset {
  public:
    const Template* visualPrefab = nullptr;  // the world object of one item
    std::string fruitName;                   // display name
    std::string description;                 // shop text
    const Sprite* icon = nullptr;
    bool stackable = true;  // inventory entries of this kind merge into one counted entry
    std::int32_t itemCost = 100;
    ItemType itemType = ItemType::None;

    template <class F>
    static void describe(F& f) {
        f.field("visualPrefab", &ItemObjectSO::visualPrefab);
        f.field("fruitName", &ItemObjectSO::fruitName);
        f.field("description", &ItemObjectSO::description);
        f.field("icon", &ItemObjectSO::icon);
        f.field("stackable", &ItemObjectSO::stackable);
        f.field("itemCost", &ItemObjectSO::itemCost);
        f.field("itemType", &ItemObjectSO::itemType);
    }
};

}  // namespace altar
