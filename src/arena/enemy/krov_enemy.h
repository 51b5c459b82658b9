#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/math/vec.h"

namespace altar {

class EnemyMain;
class KrovPlayer;
class WorldBar;
class World;
struct OnShootEventArgs;

// The facade of an arena enemy: the run's list of enemies, the factory, the health bar over
// it and the effects and damage of its shots.
class KrovEnemy : public Component {
  public:
    enum class EnemyType { Minion, Archer, Charger };
    enum class State { Normal };

    // Every enemy created in the run; entries are never removed and read as dead once their
    // enemy is gone. The arena set-up clears it when the arena ends.
    static std::vector<Handle<KrovEnemy>> enemyList;

    State state = State::Normal;
    Handle<WorldBar> healthBar;

    // A copy of the enemy template of that kind at `position`; none (logged) without the
    // asset table or the template.
    static KrovEnemy* Create(World& world, Vec3 position, EnemyType enemyType);
    // The closest live enemy within `maxRange` (the first found among equally close ones).
    static KrovEnemy* GetClosestEnemy(Vec3 position, float maxRange);

    EnemyMain* GetEnemyMain() const { return enemyMain_; }
    void Damage(KrovPlayer* attacker, float damageMultiplier);
    bool IsDead() const;
    Vec3 GetPosition() const;

    void onCreate() override;
    void onStart() override;

  private:
    void applyBarScale();
    void onShoot(const OnShootEventArgs& shot);

    EnemyMain* enemyMain_ = nullptr;
};

}  // namespace altar
