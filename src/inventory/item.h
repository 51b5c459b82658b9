#pragma once

#include <cstdint>
#include <string>

#include "inventory/types/item_type.h"
#include "level/data/item_object_so.h"
#include "platform/content/sprite.h"
#include "platform/content/template.h"
#include "platform/math/color.h"

namespace altar {

// One inventory entry: an item asset and how many of it. Entries have identity: the inventory,
// its slots and callers share the same entry (held by shared_ptr), so removing "that entry"
// removes exactly it and no copy can go stale.
class Item {
  public:
    using ItemType = altar::ItemType;

    // The empty placeholder: no asset, id -1, amount -1.
    Item();
    // An entry of one asset; every other field starts at zero or empty.
    explicit Item(const ItemObjectSO* sourceSO);
    // Catalog entries; the type text goes to wearType.
    Item(std::int32_t itemID, std::string slug, std::string itemType, const Template* itemPrefab);
    Item(std::int32_t itemID, std::string slug, std::string itemType);

    ItemType itemType = ItemType::None;
    std::int32_t amount = 0;  // -1 marks an empty placeholder entry
    std::string slug;
    std::string wearType;
    const Template* itemPrefab = nullptr;
    std::int32_t ItemID = 0;
    const ItemObjectSO* itemDataSO = nullptr;
    std::string itemDataStr;  // asset name of itemDataSO, to find the asset again after loading

    template <class F>
    static void describe(F& f) {
        f.field("itemType", &Item::itemType);
        f.field("amount", &Item::amount);
        f.field("slug", &Item::slug);
        f.field("wearType", &Item::wearType);
        f.field("itemPrefab", &Item::itemPrefab);
        f.field("ItemID", &Item::ItemID);
        f.field("itemDataSO", &Item::itemDataSO);
        f.field("itemDataStr", &Item::itemDataStr);
    }

    const ItemObjectSO* GetItemDataSO() const { return itemDataSO; }
    void SetItemDataSO(const ItemObjectSO* so) { itemDataSO = so; }
    std::int32_t GetAmount() const { return amount; }
    void SOToString(const ItemObjectSO* inputSO);
    void ClearSlot();
    std::string ToString() const { return std::string(itemTypeName(itemType)); }

    const Sprite* GetSprite() const { return GetSprite(itemType); }
    Color GetColor() const { return GetColor(itemType); }
    std::int32_t GetCost() const { return GetCost(itemType); }
    bool IsStackable() const { return IsStackable(itemType); }

    // The item assets' sprite for a kind; none without a live item assets table.
    static const Sprite* GetSprite(ItemType type);
    static Color GetColor(ItemType type);
    static std::int32_t GetCost(ItemType type);
    // False for every kind: stacking follows the asset's own flag.
    static bool IsStackable(ItemType) { return false; }
};

}  // namespace altar
