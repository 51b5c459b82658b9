#pragma once

namespace altar {

class TypeRegistry;

// Names the meta-game services' components for content files: "Retention",
// "CurrencyManager", "CurrencyQuantity", "Toast", "CharacterSelection" and
// "UI.CharacterSelection" (the character panel).
void registerServiceTypes(TypeRegistry& types);

}  // namespace altar
