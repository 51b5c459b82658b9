#pragma once

#include <vector>

#include "services/characters/character.h"

namespace altar {

// The character settings: whether the character service runs, and every character.
struct CharacterSelectionProps {
    bool useMultipleCharacters = false;
    std::vector<Character> characters;

    template <class F>
    static void describe(F& f) {
        f.field("useMultipleCharacters", &CharacterSelectionProps::useMultipleCharacters);
        f.field("characters", &CharacterSelectionProps::characters);
    }
};

}  // namespace altar
