#pragma once

#include <functional>

#include "arena/enemy/enemy_interfaces.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace altar {

class EnemyMain;

// Each frame, the candidate target becomes the active one when it is strictly closer than
// the enemy's range. Without a function of its own the candidate is the arena player.
class EnemyTargeting : public Component {
  public:
    using TargetFunc = std::function<IEnemyTargetable*()>;

    EnemyMain* enemyMain = nullptr;
    TargetFunc getEnemyTarget;
    Handle<IEnemyTargetable> activeEnemyTarget;

    void SetGetTarget(TargetFunc func) { getEnemyTarget = std::move(func); }
    IEnemyTargetable* GetActiveTarget() const { return activeEnemyTarget.get(); }
    void FindTarget();

    void onCreate() override;
    void onStart() override;
    void onUpdate() override { FindTarget(); }
    void onDisable() override { activeEnemyTarget.reset(); }
};

}  // namespace altar
