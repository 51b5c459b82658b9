#pragma once

#include <functional>
#include <string>

#include "arena/enemy/enemy_interfaces.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace altar {

class Transform;
class UnitSkeleton;

// The aiming skeleton of the player and of the shooter enemy: a gun turned towards the aim
// point, a shot by ray from the gun's end ("GunEndPointTransform" below "Aim"), attack and
// reload clips.
class CharacterAim_Base : public Component, public IAimShootAnims {
  public:
    enum class Gun { Pistol, Rifle, Shotgun };

    float reloadTime = 0.6f;  // seconds of game time a reload clip plays

    template <class F>
    static void describe(F& f) {
        f.field("reloadTime", &CharacterAim_Base::reloadTime);
    }

    void onCreate() override;

    void SetGun(Gun gun) { gun_ = gun; }
    Gun GetGun() const { return gun_; }
    void SetAimTarget(Vec3 position) override;
    // The shot: a ray from the gun's end towards `position` over their distance through all
    // layers but the ignore-raycast one; OnShoot is raised, then `onShootComplete` runs.
    void ShootTarget(Vec3 position, std::function<void()> onShootComplete) override;
    // Plays the reload clip; `onComplete` runs after `reloadTime` unless the skeleton is gone.
    void PlayReload(std::function<void()> onComplete);
    Vec3 GetGunEndPointPosition() const;
    Vec3 aimTarget() const { return aimTarget_; }

  private:
    Handle<UnitSkeleton> skeleton_;
    Handle<SceneObject> aim_;
    Handle<SceneObject> gunEnd_;
    Gun gun_ = Gun::Pistol;
    Vec3 aimTarget_;
};

}  // namespace altar
