#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/math/vec.h"

namespace altar {

// A simple chaser: it walks straight at its target, re-aiming every 0.3 s while the target is
// within 100 units, and stops for good once within 15.
class Enemy : public Component {
  public:
    // What a chaser can chase.
    class IEnemyTargetable {
      public:
        virtual ~IEnemyTargetable() = default;
        virtual Vec3 GetPosition() = 0;
        virtual void Damage(Enemy* attacker) = 0;
    };

    enum class State : std::int32_t { Normal = 0, Attacking = 1, Busy = 2 };

    static constexpr float SPEED = 30;
    static constexpr float kReachedDistance = 1;
    static constexpr float kAttackRange = 15;
    static constexpr float kSightRange = 100;
    static constexpr float kReaimSeconds = 0.3f;

    // Every chaser ever created; entries of destroyed ones read as gone and stay.
    static std::vector<Handle<Enemy>> enemyList;
    static void ResetStaticData() { enemyList.clear(); }

    State state = State::Normal;
    std::int32_t currentPathIndex = 0;
    std::optional<std::vector<Vec3>> pathVectorList;
    float pathfindingTimer = 0;
    // The current target; a handle, so a target destroyed since reads as none.
    std::function<Handle<IEnemyTargetable>()> getEnemyTarget;

    template <class F>
    static void describe(F& f) {
        f.field("state", &Enemy::state);
        f.field("currentPathIndex", &Enemy::currentPathIndex);
    }

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void SetGetTarget(std::function<Handle<IEnemyTargetable>()> getTarget) {
        getEnemyTarget = std::move(getTarget);
    }
    void SetTargetPosition(Vec3 targetPosition);
    Vec3 GetPosition() const;
    // The chaser removes its own object.
    void Damage(IEnemyTargetable* attacker);
    bool IsDead() const { return true; }
    static Enemy* GetClosestEnemy(Vec3 position, float maxRange);

  private:
    void HandleMovement();
    void FindTarget();
};

}  // namespace altar
