#pragma once

#include <optional>
#include <string>

#include "platform/content/template.h"

namespace altar {

// The equipped character as the map screen shows it: its id and its model.
struct EquippedCharacter {
    std::string characterId;
    const Template* characterPf = nullptr;
};

// What the map screen needs of character selection. The character service implements it;
// the map finds it among the live components of every loaded scene.
class EquippedCharacterSource {
  public:
    virtual ~EquippedCharacterSource() = default;
    // Nothing when there are no characters.
    virtual std::optional<EquippedCharacter> EquippedCharacterForMap() const = 0;
};

}  // namespace altar
