/*
 * Runs an enemy that follows its target until a straight dash is possible, then charges in a fixed
 * direction. The update picks the target, counts down the delay, starts the charge and looks for
 * the player just ahead, while the physics step turns the shared direction and speed into velocity
 * during Charging. Pathfinding is disabled for the length of the charge, and endCharge hands
 * control back and sets the next delay.
 */
#include "arena/attack/enemy_charger_logic.h"

#include <cmath>
#include "arena/kit/angles.h"

#include "arena/assets/game_assets.h"
#include "arena/character/character_base.h"
#include "arena/enemy/enemy_main.h"
#include "arena/enemy/enemy_pathfinding_movement.h"
#include "arena/enemy/enemy_targeting.h"
#include "arena/enemy/krov_enemy.h"
#include "arena/kit/arena_raycast.h"
#include "arena/player/krov_player.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/world/world.h"

namespace altar {

void EnemyChargerLogic::onCreate() {
    enemyMain = getComponent<EnemyMain>();
    characterBase = object().getComponentInChildren<Character_Base>(true);
    aimTransform = object().find("Aim");
    if (SceneObject* aim = aimTransform.get()) {
        aim->setActive(false);
    }
}

void EnemyChargerLogic::onStart() {
    if (enemyMain == nullptr) {
        log().error("EnemyChargerLogic '" + object().path() + "': no EnemyMain");
        return;
    }
    enemyMain->GetHealthSystem().SetHealthMax(120, true);
}

// The way is clear when the ray hits nothing at all or hits the target itself. Unlike the archer's
// ray, this one does not list the shield layer, so a shield can block a charge.
bool EnemyChargerLogic::CanCharge(IEnemyTargetable& target) const {
    const Vec3 at = transform().position();
    const Vec3 targetAt = target.GetPosition();
    const float d = distance(at, targetAt);
    if (d > kChargeRange) {
        return false;
    }
    if (d <= 0) {
        return true;
    }
    const GameAssets* assets = GameAssets::Instance.get();
    const int enemy = assets ? assets->enemyLayer : 9;
    const int ignore = assets ? assets->ignoreRaycastLayer : 2;
    auto hit = arenaRaycast(world(), at, targetAt - at, d, {enemy, ignore});
    if (!hit) {
        return true;
    }
    const SceneObject* own = target.GetGameObject();
    const SceneObject* hitObject = &hit->collider->object();
    // The collider may sit on a child of the target, so the search climbs through the parents
    // until it meets the target's own object.
    for (const SceneObject* o = hitObject; o != nullptr; o = o->parent()) {
        if (o == own) {
            return true;
        }
    }
    return false;
}

void EnemyChargerLogic::onUpdate() {
    if (enemyMain == nullptr || enemyMain->enemyTargeting == nullptr) {
        return;
    }
    const float dt = time().deltaTime;
    EnemyPathfindingMovement* movement = enemyMain->enemyPathfindingMovement;
    switch (state) {
        case State::Normal: {
            // Runs down only in Normal, but also while there is no target, so idle time counts
            // towards the next charge.
            chargeDelay -= dt;
            enemyTarget = enemyMain->enemyTargeting->GetActiveTarget();
            IEnemyTargetable* target = enemyTarget.get();
            if (target == nullptr) {
                return;
            }
            if (chargeDelay > 0 || !CanCharge(*target)) {
                if (movement != nullptr) {
                    movement->MoveToTimer(target->GetPosition());
                }
                return;
            }
            // Fixed here for the whole dash: a target that steps aside is not followed. A
            // direction of (0, 1) turns the aim marker to 90 degrees.
            chargeDir = (target->GetPosition() - transform().position()).normalized();
            if (SceneObject* aim = aimTransform.get()) {
                aim->transform().setLocalEulerAngles(
                    {0, 0, std::atan2(chargeDir.y, chargeDir.x) * kRadToDeg});
                aim->setActive(true);
            }
            chargeSpeed = kChargeStartSpeed;
            if (movement != nullptr) {
                movement->StopMoving();
                movement->Disable();
            }
            if (Character_Base* body = characterBase.get()) {
                body->PlayDodgeAnimation(chargeDir);
            }
            state = State::Charging;
            break;
        }
        case State::Charging: {
            // The loss is proportional to the speed: at 200 with a step of 0.02 s it drops by 4 to
            // 196. Without a hit, falling from 200 to 70 takes roughly one second.
            chargeSpeed -= chargeSpeed * dt;
            const GameAssets* assets = GameAssets::Instance.get();
            const int playerLayer = assets ? assets->playerLayer : 8;
            if (auto hit = arenaRaycastLayer(world(), transform().position(), chargeDir, kHitReach,
                                             playerLayer)) {
                if (auto* player = hit->collider->object().getComponentInParent<KrovPlayer>()) {
                    player->Damage(enemyMain->enemy, 0.6f);
                    player->Knockback(chargeDir, 5);
                    // This is already below the end speed of 70, so the check further down ends
                    // the charge in the same update, and one charge damages the player at most
                    // once.
                    chargeSpeed = kBounceSpeed;
                    chargeDir = -chargeDir;
                }
            }
            if (chargeSpeed < kChargeEndSpeed) {
                endCharge();
            }
            break;
        }
        case State::Attacking:
        case State::Busy:
            break;
    }
}

void EnemyChargerLogic::endCharge() {
    // Leaving Charging also stops onPhysicsStep from writing the velocity, so pathfinding can be
    // enabled again.
    state = State::Normal;
    if (enemyMain->enemyPathfindingMovement != nullptr) {
        enemyMain->enemyPathfindingMovement->Enable();
    }
    chargeDelay = kChargeDelay;
    if (SceneObject* aim = aimTransform.get()) {
        aim->setActive(false);
    }
}

// Writes the velocity anew on each physics step of a charge, so chargeSpeed sets the pace rather
// than leftover momentum.
void EnemyChargerLogic::onPhysicsStep() {
    if (state == State::Charging && enemyMain != nullptr && enemyMain->enemyRigidbody2D) {
        enemyMain->enemyRigidbody2D->setVelocity(
            {chargeDir.x * chargeSpeed, chargeDir.y * chargeSpeed});
    }
}

}  // namespace altar
