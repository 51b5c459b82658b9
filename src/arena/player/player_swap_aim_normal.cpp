/*
 * Switches the player between two skeletons, one that aims a gun and one for bare hands, rolls and
 * the win. The weapon chooses which is active, and showAim keeps the two opposite. Animation
 * requests go to the active one, while shots from the aiming skeleton are passed on through this
 * component's own OnShoot.
 */
#include "arena/player/player_swap_aim_normal.h"

#include "arena/character/character_aim_base.h"
#include "arena/character/character_base.h"
#include "arena/kit/unit_skeleton.h"
#include "arena/player/player_aim.h"
#include "arena/player/weapon.h"
#include "platform/core/scene_object.h"

namespace altar {

void PlayerSwapAimNormal::onCreate() {
    aim_ = object().getComponentInChildren<CharacterAim_Base>(true);
    normal_ = object().getComponentInChildren<Character_Base>(true);
    playerAim_ = object().getComponentInChildren<PlayerAim>(true);
}

void PlayerSwapAimNormal::onStart() {
    if (CharacterAim_Base* aim = aim_.get()) {
        aim->OnShoot.add(*this,
                         [this](void*, const OnShootEventArgs& a) { OnShoot.raise(this, a); });
    }
}

// The aiming object's active flag is itself the mode; no second flag has to be kept in step.
bool PlayerSwapAimNormal::isAiming() const {
    const CharacterAim_Base* aim = aim_.get();
    return aim != nullptr && aim->object().activeSelf();
}

void PlayerSwapAimNormal::showAim(bool aim) {
    if (CharacterAim_Base* a = aim_.get()) {
        a->object().setActive(aim);
    }
    if (Character_Base* n = normal_.get()) {
        n->object().setActive(!aim);
    }
}

void PlayerSwapAimNormal::SetWeapon(Weapon* weapon) {
    weapon_ = weapon;
    SetWeapon();
}

// Applies the stored weapon again. The dodge roll calls this at its end to undo the switch made by
// PlayDodgeAnimation.
void PlayerSwapAimNormal::SetWeapon() {
    if (weapon_ == nullptr) {
        return;
    }
    const WeaponType type = weapon_->GetWeaponType();
    // Melee weapons need neither a gun nor shooting input, so the bare skeleton is enough.
    if (type == WeaponType::Sword || type == WeaponType::Punch) {
        showAim(false);
        return;
    }
    showAim(true);
    if (CharacterAim_Base* a = aim_.get()) {
        a->SetGun(type == WeaponType::Rifle     ? CharacterAim_Base::Gun::Rifle
                  : type == WeaponType::Shotgun ? CharacterAim_Base::Gun::Shotgun
                                                : CharacterAim_Base::Gun::Pistol);
    }
    if (PlayerAim* input = playerAim_.get()) {
        input->SetWeapon(weapon_);
    }
}

void PlayerSwapAimNormal::PlayIdleAnim() {
    if (isAiming()) {
        if (UnitSkeleton* s = aim_->object().getComponentInChildren<UnitSkeleton>(true)) {
            // Asked for every idle frame, so it is not forced, which would restart the clip each
            // time. The zero direction keeps the facing.
            s->Play("Idle", {}, false);
        }
    } else if (Character_Base* n = normal_.get()) {
        n->PlayIdleAnim();
    }
}

void PlayerSwapAimNormal::PlayMoveAnim(Vec3 dir) {
    if (isAiming()) {
        if (UnitSkeleton* s = aim_->object().getComponentInChildren<UnitSkeleton>(true)) {
            s->Play("Walk", dir, false);
        }
    } else if (Character_Base* n = normal_.get()) {
        n->PlayMoveAnim(dir);
    }
}

// Leaves weapon_ untouched, so SetWeapon() can bring the right skeleton back afterwards.
void PlayerSwapAimNormal::PlayDodgeAnimation(Vec3 dir) {
    showAim(false);
    if (Character_Base* n = normal_.get()) {
        n->PlayDodgeAnimation(dir);
    }
}

void PlayerSwapAimNormal::PlayWinAnimation() {
    showAim(false);
    if (Character_Base* n = normal_.get()) {
        n->PlayWinAnimation();
    }
}

}  // namespace altar
