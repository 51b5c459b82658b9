#pragma once

#include <functional>

#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/events/event.h"
#include "platform/math/vec.h"

namespace altar {

class KrovEnemy;
class UnitSkeleton;

// What an enemy can aim at and hurt: the arena player.
class IEnemyTargetable {
  public:
    virtual ~IEnemyTargetable() = default;
    virtual SceneObject* GetGameObject() = 0;
    virtual Vec3 GetPosition() = 0;
    // `attacker` may be none.
    virtual void Damage(KrovEnemy* attacker, float damageMultiplier) = 0;
};

// The movement animation of a character.
class ICharacterAnims {
  public:
    virtual ~ICharacterAnims() = default;
    virtual void PlayIdleAnim() = 0;
    virtual void PlayMoveAnim(Vec3 moveDir) = 0;
    virtual UnitSkeleton* GetUnitAnimation() = 0;
};

// One shot of an aiming animation: from the gun's end to where the tracer ends, and the
// object hit there (none when the shot hit nothing).
struct OnShootEventArgs {
    Vec3 gunEndPointPosition;
    Vec3 shootPosition;
    Handle<SceneObject> hitObject;
};

// Aiming and shooting animation: the turret's, and the aiming skeleton of shooter and player.
class IAimShootAnims {
  public:
    virtual ~IAimShootAnims() = default;
    Event<OnShootEventArgs> OnShoot;
    virtual void SetAimTarget(Vec3 position) = 0;
    virtual void ShootTarget(Vec3 position, std::function<void()> onShootComplete) = 0;
};

}  // namespace altar
