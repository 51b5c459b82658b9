/*
 * Drives an enemy that walks towards its target and throws a star once the player is in range and
 * in view. Each update refreshes the target, keeps the walk going, then tests distance and line of
 * sight before it stops and starts the punch animation. The rest happens in that animation's two
 * callbacks: the first creates the star at the hand, the second switches walking back on and
 * returns the state to Normal.
 */
#include "arena/attack/enemy_archer_logic.h"

#include "arena/assets/game_assets.h"
#include "arena/attack/enemy_shuriken.h"
#include "arena/character/character_base.h"
#include "arena/enemy/enemy_main.h"
#include "arena/enemy/enemy_pathfinding_movement.h"
#include "arena/enemy/enemy_targeting.h"
#include "arena/kit/arena_raycast.h"
#include "arena/kit/carries_player.h"
#include "platform/physics2d/collider2d.h"
#include "platform/world/world.h"

namespace altar {

void EnemyArcherLogic::onCreate() {
    enemyMain = getComponent<EnemyMain>();
    characterBase = object().getComponentInChildren<Character_Base>(true);
    aimTransform = object().find("Aim");
    if (SceneObject* aim = aimTransform.get()) {
        aim->setActive(false);
    }
}

void EnemyArcherLogic::onStart() {
    if (enemyMain == nullptr) {
        log().error("EnemyArcherLogic '" + object().path() + "': no EnemyMain");
        return;
    }
    enemyMain->GetHealthSystem().SetHealthMax(50, true);
}

void EnemyArcherLogic::onUpdate() {
    if (enemyMain == nullptr || enemyMain->enemyTargeting == nullptr || state != State::Normal) {
        return;
    }
    enemyTarget = enemyMain->enemyTargeting->GetActiveTarget();
    IEnemyTargetable* target = enemyTarget.get();
    if (target == nullptr) {
        return;
    }
    EnemyPathfindingMovement* movement = enemyMain->enemyPathfindingMovement;
    const Vec3 at = transform().position();
    const Vec3 targetAt = target->GetPosition();
    if (movement != nullptr) {
        movement->MoveToTimer(targetAt);
    }
    const float d = distance(at, targetAt);
    // A target exactly 80 units away is still out of range, and a distance of zero would leave the
    // ray below without a direction.
    if (d >= kThrowRange || d <= 0) {
        return;
    }
    const GameAssets* assets = GameAssets::Instance.get();
    const int enemy = assets ? assets->enemyLayer : 9;
    const int ignore = assets ? assets->ignoreRaycastLayer : 2;
    const int shield = assets ? assets->shieldLayer : 12;
    auto hit = arenaRaycast(world(), at, targetAt - at, d, {enemy, ignore, shield});
    // No hit counts as no line of sight, because the ray has to find the player's own collider.
    if (!hit || !carriesPlayer(hit->collider->object())) {
        return;
    }
    if (movement != nullptr) {
        movement->StopMoving();
        movement->Disable();
    }
    // Set before the animation starts, so updates do nothing until the second callback restores
    // Normal. Without a body no callback would come, which is why that path undoes both the state
    // and the movement stop.
    state = State::Attacking;
    Character_Base* body = characterBase.get();
    if (body == nullptr) {
        state = State::Normal;
        if (movement != nullptr) {
            movement->Enable();
        }
        return;
    }
    body->PlayPunchAnimation((targetAt - at).normalized(),
                             [this](Vec3 hand) {
                                 // Looked up again at the moment of release: if the target is gone
                                 // no star appears, otherwise the star flies at where the target
                                 // is now.
                                 if (IEnemyTargetable* t = enemyTarget.get()) {
                                     EnemyShuriken::Create(world(), enemyMain->enemy, hand,
                                                           t->GetPosition() - hand);
                                 }
                             },
                             [this] {
                                 if (enemyMain->enemyPathfindingMovement != nullptr) {
                                     enemyMain->enemyPathfindingMovement->Enable();
                                 }
                                 state = State::Normal;
                             });
}

}  // namespace altar
