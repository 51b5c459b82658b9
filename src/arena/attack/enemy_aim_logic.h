#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace altar {

class AimingShoot;
class CharacterAim_Base;
class EnemyMain;
class IAimShootAnims;
class IEnemyTargetable;

// The shooter: aims with the closing cone at its target and fires once, then aims again.
// It does not walk.
class EnemyAimLogic : public Component {
  public:
    static constexpr float FIRE_RATE = 0.2f;
    static constexpr float START_AIM_ANGLE = 20;
    enum class State { Normal, AimingAtTarget, Attacking, Busy };

    EnemyMain* enemyMain = nullptr;
    Handle<CharacterAim_Base> characterBase;
    double nextShootTime = 0;
    State state = State::Normal;
    Handle<IEnemyTargetable> enemyTarget;
    Handle<IAimShootAnims> aimAnims;
    Handle<AimingShoot> aimingShoot;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

  private:
    void shoot();
};

}  // namespace altar
