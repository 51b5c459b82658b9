#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/math/vec.h"

namespace altar {

class Character_Base;
class EnemyMain;
class IEnemyTargetable;
class SceneObject;

// The charger: within 70 units of a target it can see, it dashes at 200 units a second,
// slowing as it goes; a hit hurts and knocks the player back and bounces the charger off.
// Below 70 units a second the charge ends and the next waits 1.5 s.
class EnemyChargerLogic : public Component {
  public:
    static constexpr float kChargeRange = 70;
    static constexpr float kChargeStartSpeed = 200;
    static constexpr float kChargeEndSpeed = 70;
    static constexpr float kBounceSpeed = 60;
    static constexpr float kChargeDelay = 1.5f;
    static constexpr float kHitReach = 3;
    enum class State { Normal, Charging, Attacking, Busy };

    EnemyMain* enemyMain = nullptr;
    Handle<Character_Base> characterBase;
    State state = State::Normal;
    Handle<IEnemyTargetable> enemyTarget;
    Vec3 chargeDir;
    float chargeSpeed = 0;
    float chargeDelay = 0;
    Handle<SceneObject> aimTransform;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onPhysicsStep() override;

    bool CanCharge(IEnemyTargetable& target) const;

  private:
    void endCharge();
};

}  // namespace altar
