#pragma once

namespace altar {

class TypeRegistry;

// Registers the item, counter and player-interaction components with the content loader.
void registerCounterTypes(TypeRegistry& types);

}  // namespace altar
