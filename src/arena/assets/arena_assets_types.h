#pragma once

namespace altar {

class TypeRegistry;

// Registers the arena's shared asset table with the content loader.
void registerArenaAssetTypes(TypeRegistry& types);

}  // namespace altar
