#include "inventory/inventory_types.h"

#include "inventory/inventory_holder.h"
#include "inventory/item_assets.h"
#include "inventory/test_add_item.h"
#include "platform/content/type_registry.h"

namespace altar {

void registerInventoryTypes(TypeRegistry& types) {
    types.addComponent<InventoryHolder>("InventoryHolder");
    types.addComponent<ItemAssets>("ItemAssets");
    types.addComponent<TestAddItem>("TestAddItem");
}

}  // namespace altar
