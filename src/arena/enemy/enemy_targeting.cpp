/*
 * Chooses the enemy's target afresh on each update: the last choice is dropped, a candidate is
 * asked for, and it is kept only when it is in range.
 */
#include "arena/enemy/enemy_targeting.h"

#include "arena/enemy/enemy_main.h"
#include "arena/enemy/enemy_stats.h"
#include "arena/player/krov_player.h"
#include "platform/core/scene_object.h"

namespace altar {

void EnemyTargeting::onCreate() {
    enemyMain = getComponent<EnemyMain>();
}

void EnemyTargeting::onStart() {
    // A function set before onStart is kept; the default fills only an empty slot.
    if (!getEnemyTarget) {
        getEnemyTarget = [] { return static_cast<IEnemyTargetable*>(KrovPlayer::Instance.get()); };
    }
}

void EnemyTargeting::FindTarget() {
    activeEnemyTarget.reset();
    if (!getEnemyTarget) {
        return;
    }
    IEnemyTargetable* candidate = getEnemyTarget();
    if (candidate == nullptr) {
        return;
    }
    const EnemyStats* stats = enemyMain ? enemyMain->enemyStats : nullptr;
    // The fallback of 150 equals the default targetRange of EnemyStats.
    const float range = stats ? stats->targetRange : 150.0f;
    if (distance(candidate->GetPosition(), transform().position()) < range) {
        activeEnemyTarget = candidate;
    }
}

}  // namespace altar
