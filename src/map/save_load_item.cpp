/*
 * Moves the inventory's item list between the holder and the save system. A load takes one of two
 * paths: with a save it rebuilds the items and tells its listeners, and without one it sets up a
 * new player and saves. Asset pointers do not survive in a save, so each item's asset is found
 * again by name.
 */
#include "map/save_load_item.h"

#include "map/save_system.h"
#include "platform/content/asset_library.h"
#include "platform/input/input.h"
#include "platform/world/world.h"

namespace altar {

Handle<SaveLoadItem> SaveLoadItem::Instance;

void SaveLoadItem::onUpdate() {
    const Input* input = world().service<Input>();
    if (input == nullptr) {
        return;
    }
    if (input->keyWentDown(Key::C)) {
        SaveToJson();
    }
    if (input->keyWentDown(Key::L)) {
        LoadFromJson();
    }
}

void SaveLoadItem::LoadFromJson() {
    InventoryHolder* holder = inventoryHolder.get();
    if (holder == nullptr) {
        log().error("SaveLoadItem: no inventory holder, the inventory is not loaded");
        return;
    }
    Inventory& inventory = holder->InventorySystem();
    std::optional<SaveObject> saved = SaveSystem::LoadObject(world());
    if (!saved) {
        log().info("no saves");
        inventory.SetItemList();
        if (firstItem != nullptr) {
            inventory.AddItem(firstItem, 1);
        } else {
            log().warning("SaveLoadItem: no first item set, a new player starts empty");
        }
        // Written at once, so a later load finds this save and does not give the first item again.
        SaveToJson();
        return;
    }
    AssetLibrary* library = world().service<AssetLibrary>();
    if (library == nullptr && !saved->itemList.empty()) {
        log().error("SaveLoadItem: no asset library, the saved items have no assets");
    }
    std::vector<std::shared_ptr<Item>> items;
    items.reserve(saved->itemList.size());
    for (auto& item : saved->itemList) {
        if (!item) {
            continue;  // a null entry in the file holds nothing to give back
        }
        // An item saved with itemDataStr "sword" is looked up as "ItemSO/sword". If nothing is
        // found, or the asset is of another type, the item stays in the list with a null
        // itemDataSO.
        const Asset* asset =
            library != nullptr ? library->find("ItemSO/" + item->itemDataStr) : nullptr;
        item->itemDataSO = dynamic_cast<const ItemObjectSO*>(asset);
        items.push_back(item);
    }
    inventory.SetItemList(items);
    OnDataHandlerCompleted.raise(this);
}

bool SaveLoadItem::SaveToJson() {
    InventoryHolder* holder = inventoryHolder.get();
    if (holder == nullptr) {
        log().error("SaveLoadItem: no inventory holder, the inventory is not saved");
        return false;
    }
    SaveObject record;
    // Only the item list is filled in; SavePart::Items tells the save system which part this
    // record brings.
    record.itemList = holder->InventorySystem().GetItemList();
    std::string text;
    if (!SaveSystem::SaveRecord(world(), SavePart::Items, record, &text)) {
        return false;
    }
    log().debug(text);  // the raw record, for whoever reads the log file
    return true;
}

}  // namespace altar
