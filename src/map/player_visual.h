#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "services/characters/equipped_character_source.h"

namespace altar {

class SceneObject;

// Shows the player's equipped character on the map screen: a copy of its model at the spawn
// point, or the default model when there is no character to show.
class PlayerVisual : public Component {
  public:
    std::optional<EquippedCharacter> character;  // as found on creation
    Handle<SceneObject> spwnPt;
    Handle<SceneObject> defaultCharacter;

    template <class F>
    static void describe(F& f) {
        f.field("spwnPt", &PlayerVisual::spwnPt);
        f.field("defaultCharacter", &PlayerVisual::defaultCharacter);
    }

    void onCreate() override;
};

}  // namespace altar
