#pragma once

namespace altar {

class TypeRegistry;

// Names the inventory's components for the content loader.
void registerInventoryTypes(TypeRegistry& types);

}  // namespace altar
