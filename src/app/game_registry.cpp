// Registers the game's component and asset types with the content loader.
#include "app/game_registry.h"

#include "platform/content/type_registry.h"
#include "platform/platform_types.h"

namespace altar {

void registerAllTypes(TypeRegistry& types) {
    registerPlatformTypes(types);
}

}  // namespace altar
