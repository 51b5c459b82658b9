/*
 * Registers the spawner's three components under the names that content files use for them.
 */
#include "level/spawn_types.h"

#include "level/marker.h"
#include "level/spawned_object_manager.h"
#include "level/spawner.h"
#include "platform/content/type_registry.h"

namespace altar {

void registerSpawnTypes(TypeRegistry& types) {
    types.addComponent<Spawner>("Spawner");
    types.addComponent<Marker>("Marker");
    types.addComponent<SpawnedObjectManager>("SpawnedObjectManager");
}

}  // namespace altar
