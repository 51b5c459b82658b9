#pragma once

namespace altar {

class TypeRegistry;

// Names the object spawner's components for content files: Spawner, Marker and
// SpawnedObjectManager.
void registerSpawnTypes(TypeRegistry& types);

}  // namespace altar
