#pragma once

namespace altar {

class TypeRegistry;

// Registers every type content files may name: the platform's and the game's.
void registerAllTypes(TypeRegistry& types);

}  // namespace altar
