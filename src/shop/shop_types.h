#pragma once

namespace altar {

class TypeRegistry;

// Registers the shop's components and assets with the content loader.
void registerShopTypes(TypeRegistry& types);

}  // namespace altar
