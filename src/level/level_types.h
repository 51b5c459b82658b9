#pragma once

namespace altar {

class TypeRegistry;

// Names the level's components and data assets for the content loader.
void registerLevelTypes(TypeRegistry& types);

}  // namespace altar
