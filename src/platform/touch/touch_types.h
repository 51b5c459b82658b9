#pragma once

namespace altar {

class TypeRegistry;

// Names the touch placing and clickable-area components for the content loader.
void registerTouchTypes(TypeRegistry& types);

}  // namespace altar
