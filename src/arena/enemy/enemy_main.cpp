/*
 * Gathers references to an enemy's components so that others reach them through one object, and
 * relays damage and destruction as events. It changes no health itself; listeners of OnDamaged do
 * that.
 */
#include "arena/enemy/enemy_main.h"

#include "arena/enemy/enemy_pathfinding_movement.h"
#include "arena/enemy/enemy_stats.h"
#include "arena/enemy/enemy_targeting.h"
#include "arena/enemy/krov_enemy.h"
#include "platform/core/scene_object.h"
#include "platform/physics2d/rigidbody2d.h"

namespace altar {

void EnemyMain::onCreate() {
    enemy = getComponent<KrovEnemy>();
    enemyPathfindingMovement = getComponent<EnemyPathfindingMovement>();
    enemyTargeting = getComponent<EnemyTargeting>();
    enemyStats = getComponent<EnemyStats>();
    enemyRigidbody2D = getComponent<Rigidbody2D>();
    // The two animation interfaces may sit on child objects, while the parts above are looked up
    // on this object.
    characterAnims = object().getComponentInChildren<ICharacterAnims>(true);
    aimShootAnims = object().getComponentInChildren<IAimShootAnims>(true);
}

void EnemyMain::Damage(KrovPlayer* attacker, float damageMultiplier) {
    OnDamaged.raise(this, {attacker, damageMultiplier});
}

void EnemyMain::DestroySelf() {
    if (destroying_) {
        return;
    }
    // Set before the event, so a listener that calls DestroySelf again, or checks
    // IsDestroyingSelf, already sees it.
    destroying_ = true;
    OnDestroySelf.raise(this);
}

Vec3 EnemyMain::GetPosition() const {
    return transform().position();
}

}  // namespace altar
