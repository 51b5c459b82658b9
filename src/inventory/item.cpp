/*
 * Builds inventory entries and answers what a kind looks like and costs. The per-entry getters in
 * the header pass the entry's itemType to the static lookups here, so two entries of one kind get
 * the same answers whatever their assets. Colour and cost are fixed in the code, while sprites
 * come from the live ItemAssets table and may be missing.
 */
#include "inventory/item.h"

#include "inventory/item_assets.h"

namespace altar {

// The -1 amount and id set a placeholder apart from an entry built from an asset, which starts
// with 0 in both.
Item::Item() : amount(-1), ItemID(-1) {}

Item::Item(const ItemObjectSO* sourceSO) : itemDataSO(sourceSO) {}

Item::Item(std::int32_t itemID, std::string slugName, std::string type, const Template* prefab)
    : slug(std::move(slugName)), wearType(std::move(type)), itemPrefab(prefab), ItemID(itemID) {}

Item::Item(std::int32_t itemID, std::string slugName, std::string type)
    : Item(itemID, std::move(slugName), std::move(type), nullptr) {}

// A null asset leaves the stored name as it was, so a name that was loaded but not matched to an
// asset is not lost.
void Item::SOToString(const ItemObjectSO* inputSO) {
    if (inputSO != nullptr) {
        itemDataStr = inputSO->assetName();
    }
}

// Leaves slug, ItemID, prefab and itemDataStr alone; only the asset, the kind and the amount go
// back to placeholder values.
void Item::ClearSlot() {
    itemDataSO = nullptr;
    itemType = ItemType::None;
    amount = -1;
}

const Sprite* Item::GetSprite(ItemType type) {
    ItemAssets* assets = ItemAssets::Instance.get();
    if (assets == nullptr) {
        return nullptr;
    }
    // There is no default case, so a compiler that checks enum switches can point out a kind added
    // without a sprite.
    switch (type) {
        case ItemType::None:
        case ItemType::Sword:
        case ItemType::SwordNone:
            return assets->s_Sword;
        case ItemType::HealthPotion:
            return assets->s_HealthPotion;
        case ItemType::ManaPotion:
            return assets->s_ManaPotion;
        case ItemType::Coin:
            return assets->s_Coin;
        case ItemType::Medkit:
            return assets->s_Medkit;
        case ItemType::ArmorNone:
            return assets->s_ArmorNone;
        case ItemType::Armor_1:
            return assets->s_Armor_1;
        case ItemType::Armor_2:
            return assets->s_Armor_2;
        case ItemType::HelmetNone:
            return assets->s_HelmetNone;
        case ItemType::Helmet:
            return assets->s_Helmet;
        case ItemType::Sword_1:
            return assets->s_Sword_1;
        case ItemType::Sword_2:
            return assets->s_Sword_2;
        case ItemType::SkinNone:
            return assets->s_SkinNone;
        case ItemType::Skin_1:
            return assets->s_Skin_1;
        case ItemType::Skin_2:
            return assets->s_Skin_2;
        case ItemType::Skin_3:
            return assets->s_Skin_3;
        case ItemType::Skin_4:
            return assets->s_Skin_4;
    }
    // Reached only for a number outside the enum.
    return nullptr;
}

// Kinds without a tint of their own get opaque white.
Color Item::GetColor(ItemType type) {
    switch (type) {
        case ItemType::HealthPotion:
            return {1, 0, 0, 1};
        case ItemType::ManaPotion:
            return {0, 0, 1, 1};
        case ItemType::Coin:
            return {1, 1, 0, 1};
        case ItemType::Medkit:
            return {1, 0, 1, 1};
        default:
            return {1, 1, 1, 1};
    }
}

// Kinds not listed cost 0: Armor_2 gives 100, while Sword_1 falls to the default.
std::int32_t Item::GetCost(ItemType type) {
    switch (type) {
        case ItemType::HealthPotion:
            return 30;
        case ItemType::Armor_1:
            return 30;
        case ItemType::Armor_2:
            return 100;
        case ItemType::Helmet:
            return 90;
        case ItemType::Sword_2:
            return 150;
        default:
            return 0;
    }
}

}  // namespace altar
