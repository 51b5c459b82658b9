/*
 * Defines the shared GameAssets handle, which onCreate in the header fills.
 */
#include "arena/assets/game_assets.h"

namespace altar {

Handle<GameAssets> GameAssets::Instance;

}  // namespace altar
