/*
 * Runs an enemy that aims, fires a burst and starts over, with its own handling of damage. Normal
 * starts an aim when there is a target, AimingAtTarget feeds the target's position to the aiming
 * component until that calls back into ShootTarget, and Attacking repeats ShootTarget on a timer
 * before returning to Normal. Damage and the player's dodges arrive as events subscribed in
 * onStart.
 */
#include "arena/attack/enemy_turret_logic.h"

#include <cmath>

#include "arena/attack/aiming_shoot.h"
#include "arena/enemy/enemy_main.h"
#include "arena/enemy/enemy_targeting.h"
#include "arena/kit/effects.h"
#include "arena/kit/sound_manager.h"
#include "arena/player/krov_player.h"
#include "platform/world/world.h"

namespace altar {

void EnemyTurretLogic::onCreate() {
    enemyMain = getComponent<EnemyMain>();
    aimAnims = object().getComponentInChildren<IAimShootAnims>(true);
    aimingShoot = getComponent<AimingShoot>();
}

// Can return null, for instance without an EnemyMain, so callers such as the boss battle have to
// check.
HealthSystem* EnemyTurretLogic::GetHealthSystem() const {
    return enemyMain != nullptr ? enemyMain->healthSystem.get() : nullptr;
}

void EnemyTurretLogic::onStart() {
    if (enemyMain == nullptr) {
        log().error("EnemyTurretLogic '" + object().path() + "': no EnemyMain");
        return;
    }
    enemyMain->OnDamaged.add(*this,
                             [this](EnemyMain*, const OnDamagedEventArgs& a) { onDamaged(a); });
    if (KrovPlayer* player = KrovPlayer::Instance.get()) {
        // Owned by the turret: a destroyed boss no longer hears the player's dodges.
        player->OnDodged.add(*this, [this](KrovPlayer*, const EmptyEventArgs&) {
            // Only an aim in progress can be broken; a burst already under way goes on. With a
            // target present, the next update starts a new aim from the beginning.
            if (state == State::AimingAtTarget && aimingShoot &&
                aimingShoot->IsInsideDodgeAngle()) {
                state = State::Normal;
            }
        });
    }
    enemyMain->GetHealthSystem().SetHealthMax(500, true);
}

void EnemyTurretLogic::onDamaged(const OnDamagedEventArgs& args) {
    // Hits that arrive once the destruction has begun are dropped, so DestroySelf is not asked for
    // again.
    if (enemyMain->IsDestroyingSelf()) {
        return;
    }
    World& w = world();
    const Vec3 at = transform().position();
    const Vec3 d =
        args.attacker != nullptr ? (at - args.attacker->GetPosition()).normalized() : Vec3{};
    Effects::Blood(w, at, d, 5);
    HealthSystem& health = enemyMain->GetHealthSystem();
    // A multiplier of 1 costs 30 health and 0.6 costs 18.
    health.Damage(roundedDamage(static_cast<double>(args.damageMultiplier) * 30));
    if (health.IsDead()) {
        enemyMain->DestroySelf();
    }
}

void EnemyTurretLogic::onUpdate() {
    if (enemyMain == nullptr || enemyMain->enemyTargeting == nullptr) {
        return;
    }
    // Targeting switched off (before a battle) leaves no target.
    enemyTarget = enemyMain->enemyTargeting->isActiveAndEnabled()
                      ? enemyMain->enemyTargeting->GetActiveTarget()
                      : nullptr;
    IEnemyTargetable* target = enemyTarget.get();
    switch (state) {
        case State::Normal:
            if (target != nullptr && aimingShoot) {
                bulletsFired = 0;
                state = State::AimingAtTarget;
                aimingShoot->StartAimingAtTarget(target->GetPosition(), 20, 0, 10,
                                                 [this] { ShootTarget(); });
            }
            break;
        case State::AimingAtTarget:
            // Losing the target leaves the state as it is: the aim is simply not advanced until a
            // target is back.
            if (target != nullptr && aimingShoot) {
                if (IAimShootAnims* anims = aimAnims.get()) {
                    anims->SetAimTarget(target->GetPosition());
                }
                aimingShoot->UpdateAimShootAtTarget(target->GetPosition());
            }
            break;
        case State::Attacking:
            // ShootTarget sets this back to the full 0.06 s and drops any overshoot, so an update
            // fires at most one shot. At 60 updates a second that means a shot on every fourth
            // update.
            fireRate -= time().deltaTime;
            if (fireRate <= 0) {
                if (bulletsFired <= 9 && target != nullptr) {
                    ++bulletsFired;
                    ShootTarget();
                } else {
                    state = State::Normal;
                }
            }
            break;
        case State::Busy:
            break;
    }
}

void EnemyTurretLogic::ShootTarget() {
    IEnemyTargetable* target = enemyTarget.get();
    IAimShootAnims* anims = aimAnims.get();
    if (target == nullptr || anims == nullptr) {
        return;
    }
    World& w = world();
    SoundManager::PlaySound(w, "Rifle_Fire", transform().position());
    state = State::Attacking;
    fireRate = FIRE_RATE;
    const float a = w.random().range(0.0f, 6.2831853f);
    // The angle covers a full circle and the distance runs from -5 to 15, where a negative value
    // lands on the opposite side: angle 0 with -5 aims 5 units towards negative x. Shots therefore
    // scatter up to 15 units around the target.
    const Vec3 aimPoint =
        target->GetPosition() + Vec3{std::cos(a), std::sin(a), 0} * w.random().range(-5.0f, 15.0f);
    anims->ShootTarget(aimPoint, {});
}

}  // namespace altar
