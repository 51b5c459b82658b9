#pragma once

namespace altar {

class TypeRegistry;

// Registers the 2D physics components with the content loader.
void registerPhysics2DTypes(TypeRegistry& registry);

}  // namespace altar
