/*
 * Turns a gun towards a point, resolves a shot along a ray and reports the result through OnShoot;
 * it deals no damage itself. ShootTarget aims, traces, triggers the animation, raises the event
 * and calls the completion callback within a single call, without waiting for the animation to
 * finish.
 */
#include "arena/attack/enemy_turret_aim_shoot_anims.h"

#include <cmath>
#include "arena/kit/angles.h"

#include "arena/assets/game_assets.h"
#include "arena/kit/arena_raycast.h"
#include "platform/physics2d/collider2d.h"
#include "platform/render/animator.h"
#include "platform/world/world.h"

namespace altar {

void EnemyTurretAimShootAnims::onCreate() {
    turretAimTransform = object().find("TurretAim");
    turretAimGunEndPointTransform = object().find("TurretAim/GunEndPointTransform");
    turretAnimator = object().getComponentInChildren<Animator>(true);
}

void EnemyTurretAimShootAnims::SetAimTarget(Vec3 position) {
    if (SceneObject* aim = turretAimTransform.get()) {
        const Vec3 d = position - aim->transform().position();
        // With no offset in x and y, atan2 would give 0 and swing the gun to that angle; the last
        // angle is kept instead.
        if (d.x != 0 || d.y != 0) {
            aim->transform().setLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * kRadToDeg});
        }
    }
}

void EnemyTurretAimShootAnims::ShootTarget(Vec3 position, std::function<void()> onShootComplete) {
    // Comes before the gun end is read, because that point is a child of the turning part and
    // moves with it.
    SetAimTarget(position);
    const SceneObject* gun = turretAimGunEndPointTransform.get();
    const Vec3 gunEnd = gun ? gun->transform().position() : transform().position();
    const Vec3 toAim{position.x - gunEnd.x, position.y - gunEnd.y, 0};
    const Vec3 dir = toAim.normalized();
    OnShootEventArgs shot{gunEnd, position, {}};
    if (const GameAssets* assets = GameAssets::Instance.get()) {
        if (auto hit = arenaRaycast(
                world(), gunEnd, dir, toAim.length(),
                {assets->enemyLayer, assets->ignoreRaycastLayer, assets->shieldLayer})) {
            // Placed one unit past the hit along the shot: fired from (0, 0) towards (10, 0), a
            // hit at (6, 0) gives (7, 0). Without a hit the aim point stays.
            shot.shootPosition = Vec3{hit->point.x, hit->point.y, 0} + dir;
            shot.hitObject = &hit->collider->object();
        }
    }
    if (Animator* animator = turretAnimator.get()) {
        animator->setTrigger("Shoot");
    }
    OnShoot.raise(nullptr, shot);
    if (onShootComplete) {
        onShootComplete();
    }
}

}  // namespace altar
