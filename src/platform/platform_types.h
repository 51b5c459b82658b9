#pragma once

namespace altar {

class TypeRegistry;

// Registers every platform component and asset type that content files may name.
void registerPlatformTypes(TypeRegistry& types);

}  // namespace altar
