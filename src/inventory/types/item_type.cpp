/*
 * Turns an item kind into its name by using the enum's number as an index into a fixed table.
 */
#include "inventory/types/item_type.h"

#include <array>

namespace altar {

std::string_view itemTypeName(ItemType type) {
    // The order must follow the enum's numbers: Coin is 4 and sits at index 4.
    static constexpr std::array<std::string_view, 19> kNames{
        "None",     "Sword",   "HealthPotion", "ManaPotion", "Coin",      "Medkit",  "ArmorNone",
        "Armor_1",  "Armor_2", "HelmetNone",   "Helmet",     "SwordNone", "Sword_1", "Sword_2",
        "SkinNone", "Skin_1",  "Skin_2",       "Skin_3",     "Skin_4"};
    const auto index = static_cast<std::int32_t>(type);
    // Numbers outside 0 to 18, such as -1 or 19, give "Unknown" instead of reading past the table.
    if (index < 0 || index >= static_cast<std::int32_t>(kNames.size())) {
        return "Unknown";
    }
    return kNames[static_cast<std::size_t>(index)];
}

}  // namespace altar
