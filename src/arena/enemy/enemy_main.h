#pragma once

#include <memory>

#include "arena/enemy/enemy_interfaces.h"
#include "arena/health/health_system.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/events/event.h"

namespace altar {

class EnemyPathfindingMovement;
class EnemyStats;
class EnemyTargeting;
class KrovEnemy;
class KrovPlayer;
class Rigidbody2D;

struct OnDamagedEventArgs {
    KrovPlayer* attacker = nullptr;  // may be none
    float damageMultiplier = 1;
};

// The hub of an enemy: finds its parts on creation, carries its health, and passes damage
// and its end on to whoever listens.
class EnemyMain : public Component {
  public:
    Event<EmptyEventArgs, EnemyMain> OnDestroySelf;
    Event<OnDamagedEventArgs, EnemyMain> OnDamaged;
    KrovEnemy* enemy = nullptr;
    EnemyPathfindingMovement* enemyPathfindingMovement = nullptr;
    EnemyTargeting* enemyTargeting = nullptr;
    EnemyStats* enemyStats = nullptr;
    Rigidbody2D* enemyRigidbody2D = nullptr;
    Handle<ICharacterAnims> characterAnims;
    Handle<IAimShootAnims> aimShootAnims;
    std::unique_ptr<HealthSystem> healthSystem = std::make_unique<HealthSystem>(100);

    void onCreate() override;

    // Raises OnDamaged with these values and nothing else.
    void Damage(KrovPlayer* attacker, float damageMultiplier);
    // Raises OnDestroySelf once; later calls do nothing.
    void DestroySelf();
    bool IsDestroyingSelf() const { return destroying_; }
    Vec3 GetPosition() const;
    HealthSystem& GetHealthSystem() { return *healthSystem; }

  private:
    bool destroying_ = false;
};

}  // namespace altar
