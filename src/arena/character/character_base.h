#pragma once

#include <functional>

#include "arena/enemy/enemy_interfaces.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace altar {

class UnitSkeleton;

// The plain skeletal character of archer, charger and the player's roll and victory: walk
// and idle by direction, a punch with its hit point, a roll, a victory pose.
class Character_Base : public Component, public ICharacterAnims {
  public:
    void onCreate() override;

    void PlayIdleAnim() override;
    void PlayMoveAnim(Vec3 moveDir) override;
    UnitSkeleton* GetUnitAnimation() override { return skeleton_.get(); }
    // "dBareHands_PunchQuick" forced towards `dir`; `onHit` gets the hand's position at the
    // clip's trigger ("HandR" for "HIT", else "HandL"), `onAnimComplete` runs at its end.
    void PlayPunchAnimation(Vec3 dir, std::function<void(Vec3)> onHit,
                            std::function<void()> onAnimComplete);
    void PlayDodgeAnimation(Vec3 dir);
    void PlayWinAnimation();

  private:
    Handle<UnitSkeleton> skeleton_;
    Vec3 lastDir_{1, 0, 0};
};

}  // namespace altar
