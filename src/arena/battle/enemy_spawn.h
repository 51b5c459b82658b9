#pragma once

#include "level/enemy_spawn.h"
#include "platform/core/component.h"
#include "platform/events/event.h"

namespace altar {

class EnemyMain;

// The spawn-in of an enemy: switched off at creation, so templates and placed enemies wait;
// brought into play standing still and blind for 1.5 s while it dissolves in.
class EnemySpawn : public Component, public IEnemySpawn {
  public:
    static constexpr float kStandSeconds = 1.5f;

    Event<EmptyEventArgs, EnemySpawn> OnDead;
    EnemyMain* enemyMain = nullptr;

    void onCreate() override;
    void onStart() override;

    void Spawn() override;
    bool IsAlive() const;
    // Damage through the hub from the player with multiplier 1000.
    void KillEnemy();
    bool HasSpawned() const { return spawned_; }

  private:
    bool spawned_ = false;
};

}  // namespace altar
