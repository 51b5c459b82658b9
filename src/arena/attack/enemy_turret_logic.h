#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace altar {

class AimingShoot;
class EnemyMain;
class HealthSystem;
class IAimShootAnims;
class IEnemyTargetable;
struct OnDamagedEventArgs;

// The boss: 500 health and a damage rule of its own (30 per unit of multiplier, no spread,
// no knock-back); aims with the cone, then fires a burst of shots 0.06 s apart. A dodge
// inside the cone's last degrees breaks its aim.
class EnemyTurretLogic : public Component {
  public:
    static constexpr float FIRE_RATE = 0.06f;
    static constexpr int BULLETS_TO_FIRE = 10;
    enum class State { Normal, AimingAtTarget, Attacking, Busy };

    EnemyMain* enemyMain = nullptr;
    State state = State::Normal;
    Handle<IEnemyTargetable> enemyTarget;
    Handle<IAimShootAnims> aimAnims;
    Handle<AimingShoot> aimingShoot;
    int bulletsFired = 0;
    float fireRate = 0;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    HealthSystem* GetHealthSystem() const;

  private:
    void onDamaged(const OnDamagedEventArgs& args);
    void ShootTarget();
};

}  // namespace altar
