#pragma once

#include "level/enemy_spawn.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace altar {

// Stands in for an arena enemy until the arena is built: spawning shows its `body` (hidden
// until then) and says where in the log.
class StandInEnemySpawn : public Component, public IEnemySpawn {
  public:
    Handle<SceneObject> body;

    template <class F>
    static void describe(F& f) {
        f.field("body", &StandInEnemySpawn::body);
    }

    void Spawn() override;
    bool Spawned() const { return spawned_; }

  private:
    bool spawned_ = false;
};

}  // namespace altar
