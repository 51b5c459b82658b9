/*
 * Holds the sprites, the world-item template and the item catalog in one component that other code
 * reaches through a static handle. Content fills the fields through describe, and onCreate then
 * publishes the component. Item::GetSprite and ItemWorld read it from there, so they find nothing
 * until a table has been created.
 */
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "inventory/item.h"
#include "platform/content/shared_codec.h"
#include "platform/content/sprite.h"
#include "platform/content/template.h"
#include "platform/core/component.h"

namespace altar {

// The scene's table of item sprites and catalog entries that item displays use.
class ItemAssets : public Component {
  public:
    // Being static, it is shared by all worlds in the process. Test the result of get() before
    // use, as it can be null.
    static Handle<ItemAssets> Instance;  // the last one created wins

    // Copied by ItemWorld to make a world item; without it that spawn logs an error and yields
    // null.
    const Template* pfItemWorld = nullptr;
    // Also drawn for the kinds None and SwordNone, which have no sprite field of their own.
    const Sprite* s_Sword = nullptr;
    const Sprite* s_HealthPotion = nullptr;
    const Sprite* s_ManaPotion = nullptr;
    const Sprite* s_Coin = nullptr;
    const Sprite* s_Medkit = nullptr;
    const Sprite* s_Sword_1 = nullptr;
    const Sprite* s_Sword_2 = nullptr;
    const Sprite* s_ArmorNone = nullptr;
    const Sprite* s_Armor_1 = nullptr;
    const Sprite* s_Armor_2 = nullptr;
    const Sprite* s_HelmetNone = nullptr;
    const Sprite* s_Helmet = nullptr;
    const Sprite* s_SkinNone = nullptr;
    const Sprite* s_Skin_1 = nullptr;
    const Sprite* s_Skin_2 = nullptr;
    const Sprite* s_Skin_3 = nullptr;
    const Sprite* s_Skin_4 = nullptr;
    std::vector<std::shared_ptr<Item>> itemList;  // the catalog

    // A new sprite needs three edits: the field, its line here so that content can set it, and a
    // case in Item::GetSprite so that it is drawn.
    template <class F>
    static void describe(F& f) {
        f.field("pfItemWorld", &ItemAssets::pfItemWorld);
        f.field("s_Sword", &ItemAssets::s_Sword);
        f.field("s_HealthPotion", &ItemAssets::s_HealthPotion);
        f.field("s_ManaPotion", &ItemAssets::s_ManaPotion);
        f.field("s_Coin", &ItemAssets::s_Coin);
        f.field("s_Medkit", &ItemAssets::s_Medkit);
        f.field("s_Sword_1", &ItemAssets::s_Sword_1);
        f.field("s_Sword_2", &ItemAssets::s_Sword_2);
        f.field("s_ArmorNone", &ItemAssets::s_ArmorNone);
        f.field("s_Armor_1", &ItemAssets::s_Armor_1);
        f.field("s_Armor_2", &ItemAssets::s_Armor_2);
        f.field("s_HelmetNone", &ItemAssets::s_HelmetNone);
        f.field("s_Helmet", &ItemAssets::s_Helmet);
        f.field("s_SkinNone", &ItemAssets::s_SkinNone);
        f.field("s_Skin_1", &ItemAssets::s_Skin_1);
        f.field("s_Skin_2", &ItemAssets::s_Skin_2);
        f.field("s_Skin_3", &ItemAssets::s_Skin_3);
        f.field("s_Skin_4", &ItemAssets::s_Skin_4);
        f.field("itemList", &ItemAssets::itemList);
    }

    // Replaces any earlier table without a check.
    void onCreate() override { Instance = this; }

    // The first catalog entry with that id / exactly that slug; none otherwise.
    std::shared_ptr<Item> FetchItemByID(std::int32_t id) const;
    std::shared_ptr<Item> FetchItemBySlug(std::string_view slugName) const;
};

}  // namespace altar
