/*
 * Turns the mouse and the R key into aiming, shots and reloads for the weapon handed over by the
 * skeleton switch. Each frame first moves the aim target, then fires if the state, the fire rate
 * and the ammo allow it. A reload holds the state at Reloading until the skeleton's callback fills
 * the magazine.
 */
#include "arena/player/player_aim.h"

#include "arena/character/character_aim_base.h"
#include "arena/kit/mouse_world.h"
#include "arena/kit/sound_manager.h"
#include "arena/player/krov_player.h"
#include "arena/player/weapon.h"
#include "platform//input/input.h"
#include "platform/time/frame_time.h"
#include "platform/world/world.h"

namespace altar {

void PlayerAim::onCreate() {
    playerBase = object().getComponentInChildren<CharacterAim_Base>(true);
}

void PlayerAim::onUpdate() {
    CharacterAim_Base* aim = playerBase.get();
    const Input* input = world().service<Input>();
    if (aim == nullptr || input == nullptr) {
        return;
    }
    const KrovPlayer* player = object().getComponentInParent<KrovPlayer>();
    const Vec3 from = player ? player->GetPosition() : transform().position();
    const Vec3 mouse = mouseWorldPosition(world());
    // The pointer on the player has no direction: the aim point is the pointer itself.
    const Vec3 aimPoint = mouse + (mouse - from).normalized() * 10;
    // Set before the state test, so the skeleton keeps following the pointer during a reload.
    aim->SetAimTarget(aimPoint);
    if (state != State::Normal || weapon == nullptr) {
        return;
    }
    const double now = time().time;
    const bool fire = weapon->GetWeaponType() == WeaponType::Rifle ? input->mouseHeld(0)
                                                                   : input->mouseWentDown(0);
    if (now + 1e-6 >= nextShootTime && fire) {
        if (weapon->TrySpendAmmo()) {
            // GetFireRate is used as seconds between shots: with 0.1, a shot at 2.0 allows the
            // next from 2.1.
            nextShootTime = now + weapon->GetFireRate();
            aim->ShootTarget(aimPoint, {});
        } else {
            tryReload();
        }
    }
    // The state is tested again because an empty magazine may have started a reload just above.
    if (state == State::Normal && input->keyWentDown(Key::R)) {
        tryReload();
    }
}

void PlayerAim::tryReload() {
    CharacterAim_Base* aim = playerBase.get();
    if (weapon == nullptr || aim == nullptr || !weapon->CanReload()) {
        return;
    }
    state = State::Reloading;
    const Vec3 at = transform().position();
    if (weapon->GetWeaponType() == WeaponType::Rifle) {
        SoundManager::PlaySound(world(), "Rifle_Reload", at);
    } else if (weapon->GetWeaponType() == WeaponType::Pistol) {
        SoundManager::PlaySound(world(), "Pistol_Reload", at);
    }
    // The weapon is captured now, so a switch during the animation still reloads the one it began
    // with. The handle makes the callback do nothing once this component is gone.
    Weapon* reloading = weapon;
    Handle<PlayerAim> self = this;
    aim->PlayReload([self, reloading] {
        if (PlayerAim* p = self.get()) {
            reloading->Reload();
            p->state = State::Normal;
        }
    });
}

}  // namespace altar
