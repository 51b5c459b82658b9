// Registers the game's component and asset types with the content loader.
#include "app/game_registry.h"

#include "ads/ads_types.h"
#include "appflow/appflow_types.h"
#include "arena/arena_types.h"
#include "arena/assets/arena_assets_types.h"
#include "counters/counter_types.h"
#include "inventory/inventory_types.h"
#include "level/level_types.h"
#include "level/popup_types.h"
#include "level/spawn_types.h"
#include "map/map_types.h"
#include "platform/content/type_registry.h"
#include "platform/platform_types.h"
#include "services/service_types.h"
#include "shop/shop_types.h"

namespace altar {

// Passes the same registry through one function per module, so a type reaches the content loader
// only if its module's call stands in this list. A new module needs its include above and its call
// here; a new type in an existing module needs no change in this function.
void registerAllTypes(TypeRegistry& types) {
    registerPlatformTypes(types);
    registerLevelTypes(types);
    registerPopupTypes(types);
    registerInventoryTypes(types);
    registerSpawnTypes(types);
    registerCounterTypes(types);
    registerServiceTypes(types);
    registerMapTypes(types);
    registerAppflowTypes(types);
    registerAdsTypes(types);
    registerArenaAssetTypes(types);
    registerShopTypes(types);
    registerArenaTypes(types);
}

}  // namespace altar
