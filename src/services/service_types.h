#pragma once

namespace altar {

class TypeRegistry;

// Names the meta-game services' components for content files: "Retention",
// "CurrencyManager", "CurrencyQuantity", "Toast", "CharacterSelection", "Collectibles", "Web",
// "DailyChallenges", "DailyRewards", "Achievements", and their panels "UI.CharacterSelection",
// "UI.Collectibles", "UI.DailyChallenges", "UI.DailyRewards".
void registerServiceTypes(TypeRegistry& types);

}  // namespace altar
