/*
 * Hands the registry one entry per component class of the inventory, each pairing a C++ type with
 * the name content uses for it. Item and Inventory are not listed, because they are not
 * components: they are read as fields of the components that hold them.
 */
#include "inventory/inventory_types.h"

#include "inventory/inventory_holder.h"
#include "inventory/item_assets.h"
#include "inventory/item_slot_ui.h"
#include "inventory/item_world.h"
#include "inventory/item_world_spawner.h"
#include "inventory/test_add_item.h"
#include "inventory/ui_crafting.h"
#include "inventory/ui_inventory.h"
#include "inventory/ui_item.h"
#include "inventory/ui_item_drag.h"
#include "platform/content/type_registry.h"

namespace altar {

// Each string equals its class name, but nothing ties the two together, so a class renamed in C++
// has to keep its string here for existing content to find it.
void registerInventoryTypes(TypeRegistry& types) {
    types.addComponent<InventoryHolder>("InventoryHolder");
    types.addComponent<ItemAssets>("ItemAssets");
    types.addComponent<TestAddItem>("TestAddItem");
    types.addComponent<ItemSlot_UI>("ItemSlot_UI");
    types.addComponent<ItemWorld>("ItemWorld");
    types.addComponent<ItemWorldSpawner>("ItemWorldSpawner");
    types.addComponent<UI_Crafting>("UI_Crafting");
    types.addComponent<UI_Inventory>("UI_Inventory");
    types.addComponent<UI_Item>("UI_Item");
    types.addComponent<UI_ItemDrag>("UI_ItemDrag");
}

}  // namespace altar
