#include "arena/kit/carries_player.h"

#include "arena/player/krov_player.h"
#include "platform/core/scene_object.h"

namespace altar {

bool carriesPlayer(const SceneObject& object) {
    return object.getComponentInParent<KrovPlayer>() != nullptr;
}

}  // namespace altar
