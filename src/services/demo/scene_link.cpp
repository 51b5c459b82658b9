/*
 * Hands the scene name to the world's scene loader and logs a refused load.
 */
#include "services/demo/scene_link.h"

#include "platform/world/world.h"

namespace altar {

void SceneLink::Open(std::string scene) {
    if (!world().scenes().load(scene)) {
        log().error("SceneLink: no scene '" + scene + "'");
    }
}

}  // namespace altar
