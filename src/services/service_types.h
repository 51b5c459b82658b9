#pragma once

namespace altar {

class TypeRegistry;

// Names the meta-game services' components for content files: "Retention",
// "CurrencyManager", "CurrencyQuantity", "Toast", "CharacterSelection", "Collectibles", "Web",
// "DailyChallenges", "DailyRewards", "Achievements", "PlayerLevel", and their panels
// "UI.CharacterSelection", "UI.Collectibles", "UI.DailyChallenges", "UI.DailyRewards",
// "UI.PlayerLevel" and "PlayerXP"; the services demo screen "ExampleScript" and "SceneLink".
void registerServiceTypes(TypeRegistry& types);

}  // namespace altar
