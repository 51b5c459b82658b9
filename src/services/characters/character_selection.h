#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "services/characters/character.h"
#include "services/characters/equipped_character_source.h"
#include "services/id_list_file.h"
#include "services/retention.h"

namespace altar {

class World;

// The playable characters: which ones the player owns (kept in "/PurchasedCharacters.txt"),
// buying one with in-game currency, granting one as a reward, and which one is equipped
// (kept under EQUIPPED_CHARACTER). A character once owned stays owned.
//
// The operations are class-wide and take the world they work in; without the service each
// logs "CharacterSelection is not available in inspector!" and returns none, -1 or false.
// Records are handed out as copies.
class CharacterSelection : public Component, public EquippedCharacterSource {
  public:
    // Success flag and the message: "Purchase Success" or why it was refused.
    using OnPurchase = std::function<void(bool success, const std::string& message)>;

    static Handle<CharacterSelection> instance;

    Handle<Retention> retention;
    std::vector<Character> characters;  // the settings list, with `index` and `unlocked` set
    std::unordered_map<std::string, std::size_t> charactersDict;  // id to place in the list
    std::vector<std::string> unlockedCharacters;  // owned ids, in the order they were added
    std::vector<std::string> lockedCharacters;    // not owned at start; not updated later

    template <class F>
    static void describe(F& f) {
        f.field("retention", &CharacterSelection::retention);
    }

    void onCreate() override;

    static std::vector<Character> GetAllCharacters(World& world);
    static std::vector<std::string> GetLockedCharacters(World& world);
    static std::vector<std::string> GetUnlockedCharacters(World& world);
    static std::optional<Character> GetCharacter(World& world, std::string_view characterId);
    static void BuyCharacter(World& world, std::string_view characterId, OnPurchase onPurchase);
    static bool UnlockCharacter(World& world, std::string_view characterId);
    static void EquipCharacter(World& world, std::string_view characterId);
    static std::optional<Character> GetEquippedCharacter(World& world);

    // The map screen's view of the equipped character.
    std::optional<EquippedCharacter> EquippedCharacterForMap() const override {
        auto equipped = GetEquippedCharacter(world());
        if (!equipped) {
            return std::nullopt;
        }
        return EquippedCharacter{equipped->characterId, equipped->characterPf};
    }
    static std::int32_t GetCharacterIndex(World& world, std::string_view characterId);
    static bool IsCharacterUnlocked(World& world, std::string_view characterId);

  private:
    static CharacterSelection* active(World& world);
    Character* find(std::string_view characterId);
    bool owns(std::string_view characterId) const;
    void addOwned(Character& character);

    std::unique_ptr<IdListFile> file_;
};

}  // namespace altar
