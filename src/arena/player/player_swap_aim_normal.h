#pragma once

#include "arena/enemy/enemy_interfaces.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/events/event.h"

namespace altar {

class CharacterAim_Base;
class Character_Base;
class PlayerAim;
class Weapon;

// Shows either the aiming skeleton with the gun and the shooting input (child "AimSkeleton")
// or the plain skeleton used for the roll and the victory pose (child "NormalSkeleton"), and
// passes the aiming skeleton's shots on as its own.
class PlayerSwapAimNormal : public Component {
  public:
    Event<OnShootEventArgs, PlayerSwapAimNormal> OnShoot;

    void onCreate() override;
    void onStart() override;

    void SetWeapon(Weapon* weapon);
    // Re-applies the held weapon (the aiming skeleton comes back after a roll).
    void SetWeapon();
    void PlayIdleAnim();
    void PlayMoveAnim(Vec3 dir);
    void PlayDodgeAnimation(Vec3 dir);
    void PlayWinAnimation();

    CharacterAim_Base* aimSkeleton() const { return aim_.get(); }
    Character_Base* normalSkeleton() const { return normal_.get(); }
    bool isAiming() const;

  private:
    void showAim(bool aim);

    Handle<CharacterAim_Base> aim_;
    Handle<Character_Base> normal_;
    Handle<PlayerAim> playerAim_;
    Weapon* weapon_ = nullptr;  // owned by the player, this object's parent or itself
};

}  // namespace altar
