/*
 * Finds catalog entries by a linear search that skips null entries and stops at the first match.
 * The result is the catalog's own shared entry, so a change made through it shows up in the
 * catalog.
 */
#include "inventory/item_assets.h"

namespace altar {

Handle<ItemAssets> ItemAssets::Instance;

std::shared_ptr<Item> ItemAssets::FetchItemByID(std::int32_t id) const {
    for (const auto& item : itemList) {
        if (item && item->ItemID == id) {
            return item;
        }
    }
    return nullptr;
}

std::shared_ptr<Item> ItemAssets::FetchItemBySlug(std::string_view slugName) const {
    for (const auto& item : itemList) {
        if (item && item->slug == slugName) {
            return item;
        }
    }
    return nullptr;
}

}  // namespace altar
