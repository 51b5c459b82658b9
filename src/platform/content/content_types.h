#pragma once

namespace altar {

class TypeRegistry;

// Registers the asset types the content folder always has: "Sprite" and "TextAsset".
// Registering twice is harmless.
void registerContentTypes(TypeRegistry& types);

}  // namespace altar
