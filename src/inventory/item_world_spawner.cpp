/*
 * Spawns the entry at the marker's position, then destroys the marker whether or not the spawn
 * worked; ItemAssets must already have been created.
 */
#include "inventory/item_world_spawner.h"

#include "inventory/item_world.h"
#include "platform/world/world.h"

namespace altar {

void ItemWorldSpawner::onCreate() {
    ItemWorld::SpawnItemWorld(world(), transform().position(), item);
    world().destroy(object());
}

}  // namespace altar
