#pragma once

#include <cstdint>
#include <string>

#include "platform/content/sprite.h"
#include "platform/content/template.h"

namespace altar {

// One playable character. In the settings `unlocked` marks a character owned from the start;
// in the service it says whether the player owns it. `index` is set when the service starts.
struct Character {
    std::int32_t index = 0;
    std::string characterId;
    const Sprite* characterImage = nullptr;
    std::string currencyId;            // the in-game currency its price is paid in
    std::int32_t characterAmount = 0;  // the price
    bool unlocked = false;
    std::string name;
    const Template* characterPf = nullptr;  // the model placed on the map screen

    template <class F>
    static void describe(F& f) {
        f.field("index", &Character::index);
        f.field("characterId", &Character::characterId);
        f.field("characterImage", &Character::characterImage);
        f.field("currencyId", &Character::currencyId);
        f.field("characterAmount", &Character::characterAmount);
        f.field("unlocked", &Character::unlocked);
        f.field("name", &Character::name);
        f.field("characterPf", &Character::characterPf);
    }
};

}  // namespace altar
