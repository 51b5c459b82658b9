/*
 * Looks up the equipped character once, on creation, and either copies its model at the spawn
 * point or switches on the default model.
 */
#include "map/player_visual.h"

#include "platform/content/copy.h"
#include "platform/core/scene_object.h"
#include "platform/world/world.h"

namespace altar {

void PlayerVisual::onCreate() {
    character.reset();
    if (const auto* source = world().findFirst<EquippedCharacterSource>()) {
        character = source->EquippedCharacterForMap();
    }
    if (!character || character->characterPf == nullptr) {
        if (character) {
            log().warning("PlayerVisual: character '" + character->characterId +
                          "' has no model; showing the default one");
        }
        // An equipped character without a model is dropped as well, so whenever the default is
        // shown `character` is empty.
        character.reset();
        if (SceneObject* fallback = defaultCharacter.get()) {
            fallback->setActive(true);
        }
        return;
    }
    SceneObject* spawn = spwnPt.get();
    if (spawn == nullptr) {
        log().error("PlayerVisual: no spawn point, the character is not shown");
        return;
    }
    // Position and rotation are both taken from the spawn point, so turning it in the scene turns
    // the character.
    copyTemplate(world(), *character->characterPf,
                 CopyPlacement::at(spawn->transform().position(), spawn->transform().rotation(),
                                   &spawn->transform()));
}

}  // namespace altar
