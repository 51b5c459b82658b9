#pragma once

namespace altar {

class TypeRegistry;

// Registers the arena's components with the content loader.
void registerArenaTypes(TypeRegistry& types);

}  // namespace altar
