/*
 * Registers GameAssets under its class name, separately from the arena's other components.
 */
#include "arena/assets/arena_assets_types.h"

#include "arena/assets/game_assets.h"
#include "platform/content/type_registry.h"

namespace altar {

void registerArenaAssetTypes(TypeRegistry& types) {
    types.addComponent<GameAssets>("GameAssets");
}

}  // namespace altar
