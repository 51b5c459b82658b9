#pragma once

#include <vector>

#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace altar {

class EnemySpawn;

// One wave of a room: placed enemies under a container and in a list, spawned `time`
// seconds after the battle starts.
struct Wave {
    Handle<SceneObject> enemySpawnContainer;
    std::vector<Handle<EnemySpawn>> enemySpawnArray;
    float time = 0;
    bool alreadySpawned = false;

    template <class F>
    static void describe(F& f) {
        f.field("enemySpawnContainer", &Wave::enemySpawnContainer);
        f.field("enemySpawnArray", &Wave::enemySpawnArray);
        f.field("time", &Wave::time);
    }
};

}  // namespace altar
