/*
 * Holds an enemy back until Spawn is called, then lets it move and aim only after a short delay.
 * It also passes the death reported by the health system on as its own OnDead event. The hub found
 * in onCreate gives access to movement, targeting and health, and each use checks that it exists.
 */
#include "arena/battle/enemy_spawn.h"

#include "arena/enemy/enemy_main.h"
#include "arena/enemy/enemy_pathfinding_movement.h"
#include "arena/enemy/enemy_targeting.h"
#include "arena/player/krov_player.h"
#include "arena/setup/dissolve_animate.h"
#include "platform/core/handle.h"
#include "platform/world/world.h"

namespace altar {

void EnemySpawn::onCreate() {
    enemyMain = getComponent<EnemyMain>();
    object().setActive(false);
}

void EnemySpawn::onStart() {
    if (enemyMain == nullptr) {
        log().error("EnemySpawn '" + object().path() + "': no EnemyMain");
        return;
    }
    enemyMain->GetHealthSystem().OnDead.add(
        *this, [this](HealthSystem*, const EmptyEventArgs&) { OnDead.raise(this); });
}

void EnemySpawn::Spawn() {
    spawned_ = true;
    object().setActive(true);
    // Becomes a root object, so it no longer depends on the parent it was placed under.
    transform().setParent(nullptr);
    EnemyPathfindingMovement* movement = enemyMain ? enemyMain->enemyPathfindingMovement : nullptr;
    EnemyTargeting* targeting = enemyMain ? enemyMain->enemyTargeting : nullptr;
    if (movement != nullptr) {
        // Disable also clears the body's velocity, which switching the component off alone would
        // not do.
        movement->Disable();
    }
    if (targeting != nullptr) {
        targeting->setEnabled(false);
    }
    // The timer belongs to the spawn: an enemy removed before it fires is left alone.
    Handle<EnemyPathfindingMovement> m = movement;
    Handle<EnemyTargeting> t = targeting;
    // Captures handles, not raw pointers, because either component may be gone after 1.5 s.
    world().scheduler().after(*this, kStandSeconds, [m, t] {
        if (EnemyPathfindingMovement* mm = m.get()) {
            mm->Enable();
        }
        if (EnemyTargeting* tt = t.get()) {
            tt->setEnabled(true);
        }
    });
    if (auto* dissolve = getComponent<DissolveAnimate>()) {
        dissolve->StartDissolve(1, -0.5f);
    }
}

// Also true for an enemy that is still waiting for Spawn.
bool EnemySpawn::IsAlive() const {
    return !isDestroyed() && enemyMain != nullptr && !enemyMain->GetHealthSystem().IsDead();
}

// Only raises the hub's damage event; the health falls because a listener such as EnemyDamaged
// acts on it.
void EnemySpawn::KillEnemy() {
    if (enemyMain != nullptr) {
        enemyMain->Damage(KrovPlayer::Instance.get(), 1000);
    }
}

}  // namespace altar
