#pragma once

namespace altar {

class TypeRegistry;

// Registers the path-finding components with the content loader.
void registerPathfindingTypes(TypeRegistry& registry);

}  // namespace altar
