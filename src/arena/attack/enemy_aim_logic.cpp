/*
 * Runs an enemy's aim and shoot cycle as a small state machine. Normal opens a cone as soon as
 * there is a target, AimingAtTarget narrows it on each update, and the closed cone calls shoot,
 * which moves to Attacking until the shot's callback restores Normal. The target is refreshed
 * before the state is handled, so shoot, called from inside the cone's update, uses the same one.
 */
#include "arena/attack/enemy_aim_logic.h"

#include "arena/attack/aiming_shoot.h"
#include "arena/character/character_aim_base.h"
#include "arena/enemy/enemy_main.h"
#include "arena/enemy/enemy_targeting.h"
#include "platform/world/world.h"

namespace altar {

void EnemyAimLogic::onCreate() {
    enemyMain = getComponent<EnemyMain>();
    characterBase = object().getComponentInChildren<CharacterAim_Base>(true);
    aimAnims = object().getComponentInChildren<IAimShootAnims>(true);
    aimingShoot = getComponent<AimingShoot>();
}

void EnemyAimLogic::onStart() {
    if (enemyMain == nullptr) {
        log().error("EnemyAimLogic '" + object().path() + "': no EnemyMain");
        return;
    }
    if (CharacterAim_Base* skeleton = characterBase.get()) {
        skeleton->SetGun(CharacterAim_Base::Gun::Pistol);
    }
    enemyMain->OnDestroySelf.add(*this, [this](EnemyMain*, const EmptyEventArgs&) {
        if (CharacterAim_Base* skeleton = characterBase.get()) {
            world().destroy(skeleton->object());
        }
    });
    enemyMain->GetHealthSystem().SetHealthMax(100, true);
}

void EnemyAimLogic::onUpdate() {
    if (enemyMain == nullptr || enemyMain->enemyTargeting == nullptr) {
        return;
    }
    enemyTarget = enemyMain->enemyTargeting->GetActiveTarget();
    IEnemyTargetable* target = enemyTarget.get();
    switch (state) {
        case State::Normal:
            if (target != nullptr && aimingShoot) {
                state = State::AimingAtTarget;
                // Closing to 0 at 10 degrees a second takes START_AIM_ANGLE / 10 seconds.
                aimingShoot->StartAimingAtTarget(target->GetPosition(), START_AIM_ANGLE, 0, 10,
                                                 [this] { shoot(); });
            }
            break;
        case State::AimingAtTarget:
            // Without a target the cone is not updated, so it keeps its angle and resumes from
            // there.
            if (target != nullptr && aimingShoot) {
                if (IAimShootAnims* anims = aimAnims.get()) {
                    anims->SetAimTarget(target->GetPosition());
                }
                aimingShoot->UpdateAimShootAtTarget(target->GetPosition());
            }
            break;
        case State::Attacking:
        case State::Busy:
            break;
    }
}

void EnemyAimLogic::shoot() {
    IEnemyTargetable* target = enemyTarget.get();
    IAimShootAnims* anims = aimAnims.get();
    if (target == nullptr || anims == nullptr) {
        return;  // the closed cone fires at once when a target is back
    }
    // Set before the call, so that a callback run at once is not overwritten.
    state = State::Attacking;
    // The callback holds a handle instead of this, so it does nothing if the component is gone by
    // then.
    Handle<EnemyAimLogic> self = this;
    anims->ShootTarget(target->GetPosition(), [self] {
        if (EnemyAimLogic* s = self.get()) {
            s->state = State::Normal;
        }
    });
}

}  // namespace altar
