#pragma once

namespace altar {

class TypeRegistry;

// Names the level popups and the popup kit's components for the content loader.
void registerPopupTypes(TypeRegistry& types);

}  // namespace altar
