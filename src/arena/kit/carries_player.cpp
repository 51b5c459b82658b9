/*
 * Looks for a Player component on the object or up its parents.
 */
#include "arena/kit/carries_player.h"

#include "platform/core/scene_object.h"
#include "shop/player.h"

namespace altar {

bool carriesPlayer(const SceneObject& object) {
    return object.getComponentInParent<Player>() != nullptr;
}

}  // namespace altar
