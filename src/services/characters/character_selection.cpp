/*
 * Keeps the list of playable characters and the ids the player owns, and answers purchase, grant
 * and equip requests against them. onCreate has to run first: it copies the settings list, loads
 * the owned ids and builds the id lookup. Each static call then goes through active to reach the
 * service, and most use find to turn an id into a record. Ownership is held twice, in the saved id
 * list and in the flag on each record, and buying or granting updates both. The equipped id is
 * kept separately in the preference store.
 */
#include "services/characters/character_selection.h"

#include <algorithm>

#include "platform/math/saturating.h"
#include "platform/storage/preference_store.h"
#include "platform/world/world.h"
#include "services/constants.h"
#include "services/currency/currency_manager.h"

namespace altar {

Handle<CharacterSelection> CharacterSelection::instance;

namespace {
constexpr const char* kCharactersMissing = "CharacterSelection is not available in inspector!";
constexpr const char* kNoCharacter = "Character Id not available!";
}  // namespace

// The order matters: the first-start fallback reads the `unlocked` flags as the settings wrote
// them, and the last loop then overwrites those flags from the owned list.
void CharacterSelection::onCreate() {
    instance = this;
    if (Retention* settings = Retention::of(*this, retention)) {
        retention = settings;
        characters = settings->characterSelection.characters;
    } else {
        log().error("CharacterSelection has no settings holder: no characters");
    }
    file_ = std::make_unique<IdListFile>(world(), Constants::PURCHASED_CHARACTERS);
    unlockedCharacters = file_->load();
    // An empty stored list counts as nothing stored, so if no character is owned from the start
    // this branch runs again next time.
    if (unlockedCharacters.empty()) {
        // Nothing stored yet: the characters owned from the start.
        for (const Character& c : characters) {
            if (c.unlocked) {
                unlockedCharacters.push_back(c.characterId);
            }
        }
        file_->save(unlockedCharacters);
    }
    for (std::size_t i = 0; i < characters.size(); ++i) {
        Character& c = characters[i];
        c.index = static_cast<std::int32_t>(i);
        // emplace keeps the first entry, so when two records share an id, lookups reach the
        // earlier one.
        charactersDict.emplace(c.characterId, i);
        // The stored list decides; a character the settings mark as owned but the stored
        // list lacks is locked, and its flag says so too.
        c.unlocked = owns(c.characterId);
        if (!c.unlocked) {
            lockedCharacters.push_back(c.characterId);
        }
    }
}

// An instance that lives in a different world is treated like a missing one, so a call never
// touches another world's characters.
CharacterSelection* CharacterSelection::active(World& world) {
    CharacterSelection* s = instance.get();
    if (s == nullptr || &s->world() != &world) {
        world.log().error(kCharactersMissing);
        return nullptr;
    }
    return s;
}

// The pointer leads into `characters` itself, so edits through it change the service's record, and
// it is valid only while that vector is not resized.
Character* CharacterSelection::find(std::string_view characterId) {
    auto it = charactersDict.find(std::string(characterId));
    return it == charactersDict.end() ? nullptr : &characters[it->second];
}

// Searches the owned list and not the flags, so a stored id that the settings no longer contain
// still counts as owned.
bool CharacterSelection::owns(std::string_view characterId) const {
    return std::find(unlockedCharacters.begin(), unlockedCharacters.end(), characterId) !=
           unlockedCharacters.end();
}

// Does not look for duplicates; both callers test owns first. The file is rewritten with the whole
// list.
void CharacterSelection::addOwned(Character& character) {
    unlockedCharacters.push_back(character.characterId);
    file_->save(unlockedCharacters);
}

std::vector<Character> CharacterSelection::GetAllCharacters(World& world) {
    CharacterSelection* s = active(world);
    return s != nullptr ? s->characters : std::vector<Character>{};
}

std::vector<std::string> CharacterSelection::GetLockedCharacters(World& world) {
    CharacterSelection* s = active(world);
    return s != nullptr ? s->lockedCharacters : std::vector<std::string>{};
}

std::vector<std::string> CharacterSelection::GetUnlockedCharacters(World& world) {
    CharacterSelection* s = active(world);
    return s != nullptr ? s->unlockedCharacters : std::vector<std::string>{};
}

std::optional<Character> CharacterSelection::GetCharacter(World& world,
                                                          std::string_view characterId) {
    CharacterSelection* s = active(world);
    if (s == nullptr) {
        return std::nullopt;
    }
    const Character* c = s->find(characterId);
    return c != nullptr ? std::optional<Character>(*c) : std::nullopt;
}

// A missing service or an unknown id ends the call without an answer; every later outcome is
// reported through onPurchase if one was given. Price is tested before ownership, so a player who
// is short of money hears that first, even for a character already owned.
void CharacterSelection::BuyCharacter(World& world, std::string_view characterId,
                                      OnPurchase onPurchase) {
    CharacterSelection* s = active(world);
    if (s == nullptr) {
        return;
    }
    Character* c = s->find(characterId);
    if (c == nullptr) {
        world.log().warning(kNoCharacter);
        return;
    }
    auto answer = [&onPurchase](bool success, const std::string& message) {
        if (onPurchase) {
            onPurchase(success, message);
        }
    };
    const IGCurrency price = CurrencyManager::GetCurrencyDetails(world, c->currencyId);
    if (price.iap) {
        world.log().warning("Can't buy character with IAP!");
        answer(false, "Can't buy character with IAP! Use in game currency");
        return;
    }
    // Holding exactly the price is enough: with a price of 50, 50 passes and 49 is refused.
    if (price.quantity < c->characterAmount) {
        world.log().info("Not enough amount of currency!");
        answer(false, "Not enough money!");
        return;
    }
    if (s->owns(c->characterId)) {
        answer(false, "Aready Purchased!");
        return;
    }
    // The flag is set before any outside code runs, because EquipCharacter tests the flag; this
    // lets the purchase callback equip the new character although its id is not in the owned list
    // yet.
    c->unlocked = true;
    const std::string id = c->characterId;
    // The price is taken by adding its negative, so 50 becomes -50. This also notifies the
    // currency listeners before onPurchase is answered.
    CurrencyManager::AddQuantity(world, c->currencyId, saturatingSub(0, c->characterAmount));
    answer(true, "Purchase Success");
    // The callback may have changed the service (equipped the character, say); look again.
    if (CharacterSelection* still = active(world)) {
        if (Character* owned = still->find(id); owned != nullptr && !still->owns(id)) {
            still->addOwned(*owned);
        }
    }
}

// Grants the character without touching any currency. False means that nothing changed: no
// service, an unknown id or a character already owned.
bool CharacterSelection::UnlockCharacter(World& world, std::string_view characterId) {
    CharacterSelection* s = active(world);
    if (s == nullptr) {
        return false;
    }
    Character* c = s->find(characterId);
    if (c == nullptr) {
        world.log().warning(kNoCharacter);
        return false;
    }
    if (s->owns(c->characterId)) {
        return false;
    }
    c->unlocked = true;
    s->addOwned(*c);
    return true;
}

void CharacterSelection::EquipCharacter(World& world, std::string_view characterId) {
    CharacterSelection* s = active(world);
    if (s == nullptr) {
        return;
    }
    const Character* c = s->find(characterId);
    if (c == nullptr) {
        world.log().warning(kNoCharacter);
        return;
    }
    // Reads the flag instead of the owned list, which differ for a moment during a purchase.
    if (!c->unlocked) {
        world.log().info("Buy this character first!");
        return;
    }
    if (auto* prefs = world.service<PreferenceStore>()) {
        prefs->setString(Constants::EQUIPPED_CHARACTER, c->characterId);
    } else {
        world.log().error("No preference store: the equipped character is not kept");
    }
}

std::optional<Character> CharacterSelection::GetEquippedCharacter(World& world) {
    CharacterSelection* s = active(world);
    if (s == nullptr) {
        return std::nullopt;
    }
    if (s->characters.empty()) {
        world.log().warning("No characters entered!");
        return std::nullopt;
    }
    std::string stored;
    if (auto* prefs = world.service<PreferenceStore>()) {
        stored = prefs->getString(Constants::EQUIPPED_CHARACTER, "");
    }
    // An id that matches no record falls through to the first character in settings order, whether
    // or not the player owns it.
    if (const Character* c = s->find(stored)) {
        return *c;
    }
    return s->characters.front();
}

std::int32_t CharacterSelection::GetCharacterIndex(World& world, std::string_view characterId) {
    CharacterSelection* s = active(world);
    if (s == nullptr) {
        return -1;
    }
    const Character* c = s->find(characterId);
    return c != nullptr ? c->index : -1;
}

bool CharacterSelection::IsCharacterUnlocked(World& world, std::string_view characterId) {
    CharacterSelection* s = active(world);
    return s != nullptr && s->owns(characterId);
}

}  // namespace altar
