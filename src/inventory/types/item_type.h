#pragma once

#include <cstdint>
#include <string_view>

namespace altar {

// The inventory's classification of an item. The numbers are what save files store.
enum class ItemType : std::int32_t {
    None = 0,
    Sword = 1,
    HealthPotion = 2,
    ManaPotion = 3,
    Coin = 4,
    Medkit = 5,
    ArmorNone = 6,
    Armor_1 = 7,
    Armor_2 = 8,
    HelmetNone = 9,
    Helmet = 10,
    SwordNone = 11,
    Sword_1 = 12,
    Sword_2 = 13,
    SkinNone = 14,
    Skin_1 = 15,
    Skin_2 = 16,
    Skin_3 = 17,
    Skin_4 = 18,
};

// "None", "HealthPotion", ...; the number itself for values outside the list.
std::string_view itemTypeName(ItemType type);

}  // namespace altar
