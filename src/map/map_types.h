#pragma once

namespace altar {

class TypeRegistry;

// Registers the map's components and node assets with the content loader.
void registerMapTypes(TypeRegistry& types);

}  // namespace altar
