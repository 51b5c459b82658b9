/*
 * Turns the gun towards a point, works out by raycast where a shot ends, and reports it through
 * OnShoot. onCreate looks up the skeleton, the aim object and the gun's end; a missing one is
 * skipped or replaced by a fallback. ShootTarget always aims first, so the gun's end is read after
 * the turn.
 */
#include "arena/character/character_aim_base.h"

#include <cmath>
#include "arena/kit/angles.h"

#include "arena/assets/game_assets.h"
#include "arena/kit/arena_raycast.h"
#include "arena/kit/unit_skeleton.h"
#include "platform/core/scene_object.h"
#include "platform/physics2d/collider2d.h"
#include "platform/world/world.h"

namespace altar {

void CharacterAim_Base::onCreate() {
    skeleton_ = object().getComponentInChildren<UnitSkeleton>(true);
    aim_ = object().find("Aim");
    gunEnd_ = object().find("Aim/GunEndPointTransform");
    // Some hierarchies may have the gun's end directly below the object; if neither is found,
    // GetGunEndPointPosition uses the character's own position.
    if (!gunEnd_) {
        gunEnd_ = object().find("GunEndPointTransform");
    }
}

Vec3 CharacterAim_Base::GetGunEndPointPosition() const {
    if (SceneObject* g = gunEnd_.get()) {
        return g->transform().position();
    }
    return transform().position();
}

void CharacterAim_Base::SetAimTarget(Vec3 position) {
    aimTarget_ = position;
    if (SceneObject* a = aim_.get()) {
        const Vec3 d = position - a->transform().position();
        // A target exactly on the pivot has no direction, so the last rotation stays. A target
        // straight above, (0, 1), gives 90 degrees.
        if (d.x != 0 || d.y != 0) {
            a->transform().setLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * kRadToDeg});
        }
    }
}

void CharacterAim_Base::ShootTarget(Vec3 position, std::function<void()> onShootComplete) {
    SetAimTarget(position);
    const Vec3 gunEnd = GetGunEndPointPosition();
    const Vec3 toTarget{position.x - gunEnd.x, position.y - gunEnd.y, 0};
    const float reach = toTarget.length();
    const Vec3 dir = toTarget.normalized();
    const GameAssets* assets = GameAssets::Instance.get();
    const int ignore = assets ? assets->ignoreRaycastLayer : 2;
    // Starts as a miss: the tracer ends at the target and no object is hit.
    OnShootEventArgs shot{gunEnd, position, {}};
    if (reach > 0) {
        if (auto hit = arenaRaycast(world(), gunEnd, dir, reach, {ignore})) {
            // The end is moved one unit further along the shot, into what was hit: a hit at x = 10
            // while firing right ends at x = 11.
            shot.shootPosition = Vec3{hit->point.x, hit->point.y, 0} + dir;
            shot.hitObject = &hit->collider->object();
        }
    }
    if (UnitSkeleton* s = skeleton_.get()) {
        s->Play("Attack", dir, true);
    }
    // Listeners get no sender. The completion callback follows in this same call, without waiting
    // for the attack clip.
    OnShoot.raise(nullptr, shot);
    if (onShootComplete) {
        onShootComplete();
    }
}

void CharacterAim_Base::PlayReload(std::function<void()> onComplete) {
    if (UnitSkeleton* s = skeleton_.get()) {
        s->Play("Reload", {}, true);
    }
    // Timed by reloadTime and not by the clip's end, so the callback comes even when there is no
    // skeleton to play it.
    world().scheduler().after(*this, reloadTime, [done = std::move(onComplete)] {
        if (done) {
            done();
        }
    });
}

}  // namespace altar
