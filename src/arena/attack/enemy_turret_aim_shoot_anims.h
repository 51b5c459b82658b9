#pragma once

#include "arena/enemy/enemy_interfaces.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace altar {

class Animator;

// The turret's gun: "TurretAim" turned towards the aim point, shots by ray from its
// "GunEndPointTransform" past enemies and shields, the animator's "Shoot" trigger.
class EnemyTurretAimShootAnims : public Component, public IAimShootAnims {
  public:
    Handle<SceneObject> turretAimTransform;
    Handle<SceneObject> turretAimGunEndPointTransform;
    Handle<Animator> turretAnimator;

    void onCreate() override;
    void SetAimTarget(Vec3 position) override;
    void ShootTarget(Vec3 position, std::function<void()> onShootComplete) override;
};

}  // namespace altar
