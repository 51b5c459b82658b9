/*
 * Ties the player's health, weapons, pickups and win state together. Keys, pickups and onStart
 * change the weapon through SetWeapon, which passes it down to the skeleton switch and then tells
 * listeners. Shots come back the other way: the skeleton switch raises OnShoot, and onShoot here
 * draws the effects and deals the damage. Hits on the player enter through Damage, which respects
 * the short immunity that Dodged starts. Touching the star ends in reachStar, which stops walking
 * and shows the win.
 */
#include "arena/player/krov_player.h"

#include <cmath>
#include "arena/kit/angles.h"

#include "arena/assets/game_assets.h"
#include "arena/enemy/enemy_main.h"
#include "arena/enemy/krov_enemy.h"
#include "arena/kit/camera_follow.h"
#include "arena/kit/camera_shake.h"
#include "arena/kit/effects.h"
#include "arena/kit/material_tint_color.h"
#include "arena/kit/mouse_world.h"
#include "arena/kit/sound_manager.h"
#include "arena/kit/world_bar.h"
#include "arena/player/pickup_health.h"
#include "arena/player/pickup_rifle.h"
#include "arena/player/pickup_shotgun.h"
#include "arena/player/player_main.h"
#include "arena/player/player_movement_handler.h"
#include "arena/player/player_swap_aim_normal.h"
#include "arena/player/star.h"
#include "arena/setup/game_handler_setup.h"
#include "arena/setup/shield_field_transformer.h"
#include "platform//input/input.h"
#include "platform/physics2d/collider2d.h"
#include "platform/render/renderable.h"
#include "platform/time/frame_time.h"
#include "platform/world/world.h"

namespace altar {

Handle<KrovPlayer> KrovPlayer::Instance;

namespace {
// The angle spans one full turn in radians, so the result has length 1 in the xy plane.
Vec3 randomUnitDirection(Random& random) {
    const float a = random.range(0.0f, 6.2831853f);
    return {std::cos(a), std::sin(a), 0};
}
}  // namespace

void KrovPlayer::onCreate() {
    Instance = this;
    playerMain = getComponent<PlayerMain>();
    materialTintColor = object().getComponentInChildren<MaterialTintColor>(true);
    aimLightTransform = object().find("AimLight");
    healthSystem = std::make_unique<HealthSystem>(100);
    WorldBar::Style style;
    style.offset = {0, 10, 0};
    style.size = {12, 1.5f};
    healthBar = &WorldBar::Create(world(), transform(), style);
    // The bar is reached through its handle at each change, so a bar destroyed before the player
    // is skipped.
    healthSystem->OnHealthChanged.add(*this, [this](HealthSystem* h, const EmptyEventArgs&) {
        if (WorldBar* bar = healthBar.get()) {
            bar->SetSize(h->GetHealthNormalized());
        }
    });
    weaponPistol = std::make_unique<Weapon>(WeaponType::Pistol);
    weaponShotgun = std::make_unique<Weapon>(WeaponType::Shotgun);
    weaponRifle = std::make_unique<Weapon>(WeaponType::Rifle);
    weaponPunch = std::make_unique<Weapon>(WeaponType::Punch);
}

// Kept out of onCreate because it goes through playerMain->playerSwapAimNormal, which PlayerMain
// looks up in its own onCreate. The rifle is the weapon in hand at the start.
void KrovPlayer::onStart() {
    if (MaterialTintColor* tint = materialTintColor.get()) {
        if (SceneObject* body = object().find("Body")) {
            if (auto* r = body->getComponent<Renderable>()) {
                tint->SetRenderer(r);
            }
        }
    }
    SetWeapon(weaponRifle.get());
    if (playerMain != nullptr && playerMain->playerSwapAimNormal != nullptr) {
        playerMain->playerSwapAimNormal->OnShoot.add(
            *this, [this](PlayerSwapAimNormal*, const OnShootEventArgs& a) { onShoot(a); });
    }
}

// The weapon is stored and handed to the skeleton switch before the event is raised, so listeners
// that ask GetWeapon see the new one. `w` is not owned here; it has to outlive its use, as the
// four weapons held by the player do.
void KrovPlayer::SetWeapon(Weapon* w) {
    weapon = w;
    if (playerMain != nullptr && playerMain->playerSwapAimNormal != nullptr) {
        playerMain->playerSwapAimNormal->SetWeapon(w);
    }
    OnWeaponChanged.raise(this);
}

void KrovPlayer::onUpdate() {
    if (const Input* input = world().service<Input>()) {
        if (input->keyWentDown(Key::Digit1)) {
            SetWeapon(weaponPistol.get());
        }
        // The canUse flags gate the number keys alone; SetWeapon itself does not test them.
        if (input->keyWentDown(Key::Digit2) && canUseShotgun) {
            SetWeapon(weaponShotgun.get());
        }
        if (input->keyWentDown(Key::Digit3) && canUseRifle) {
            SetWeapon(weaponRifle.get());
        }
    }
    if (SceneObject* light = aimLightTransform.get()) {
        const Vec3 d = mouseWorldPosition(world()) - transform().position();
        // With the pointer exactly on the player there is no angle to take, so the light keeps its
        // last one. A pointer straight above gives atan2(1, 0), which is 90 degrees.
        if (d.x != 0 || d.y != 0) {
            light->transform().setLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * kRadToDeg});
        }
    }
}

// Handles one shot already fired by the aiming skeleton: ammo and fire rate were settled in
// PlayerAim, and the hit object comes with the event. With no weapon set it sounds like a pistol
// and uses a multiplier of 1.
void KrovPlayer::onShoot(const OnShootEventArgs& shot) {
    World& w = world();
    const Vec3 gunEnd = shot.gunEndPointPosition;
    const Vec3 dir = (shot.shootPosition - gunEnd).normalized();
    const WeaponType type = weapon ? weapon->GetWeaponType() : WeaponType::Pistol;
    Effects::MuzzleFlash(w, gunEnd, dir);
    Effects::Tracer(w, gunEnd, shot.shootPosition);
    shakeCamera(w, 0.6f, 0.05f);
    Effects::ShellFromShot(w, gunEnd, dir, type == WeaponType::Pistol ? 6.0f : 8.0f);
    SoundManager::PlaySound(w, "BulletShell", gunEnd);
    if (type == WeaponType::Shotgun) {
        // The pellets are only drawn; the shot's damage is dealt once below.
        for (int i = 0; i < 4; ++i) {
            // Each pellet's end lies within 20 units of the aimed point. The distance is uniform,
            // not the area, so the ends crowd towards the middle.
            const Vec3 to = shot.shootPosition +
                            randomUnitDirection(w.random()) * w.random().range(-20.0f, 20.0f);
            Effects::Tracer(w, gunEnd, to);
            // Two of the four pellets add a shell to the one thrown above, three in all for a
            // shotgun blast.
            if (i == 0 || i == 2) {
                Effects::ShellFromShot(w, gunEnd, (to - gunEnd).normalized(), 8);
            }
        }
    }
    SoundManager::PlaySound(w,
                            type == WeaponType::Shotgun ? "Shotgun_Fire"
                            : type == WeaponType::Rifle ? "Rifle_Fire"
                                                        : "Pistol_Fire",
                            gunEnd);
    const float multiplier = weapon ? weapon->GetDamageMultiplier() : 1.0f;
    if (SceneObject* hit = shot.hitObject.get()) {
        // The hit object may be a child collider, so the target is looked for up its parents. An
        // enemy takes precedence over a shield transformer.
        if (KrovEnemy* enemy = hit->getComponentInParent<KrovEnemy>()) {
            if (EnemyMain* hub = enemy->GetEnemyMain()) {
                hub->Damage(this, multiplier);
            }
        } else if (auto* transformer = hit->getComponentInParent<ShieldFieldTransformer>()) {
            transformer->Damage(this, multiplier);
        }
    }
}

void KrovPlayer::Damage(KrovEnemy* attacker, float damageMultiplier) {
    World& w = world();
    // A multiplier of 1 gives 8 times 0.8 to 1.2, so 6.4 to 9.6 before rounding.
    const std::int32_t amount = roundedDamage(static_cast<double>(damageMultiplier) * kBaseDamage *
                                              w.random().range(0.8f, 1.2f));
    const Vec3 at = transform().position();
    // The tolerance lets a hit at the very end of the immunity count despite rounding in the
    // clock. An immune player loses no health and shows no number, but the sound and blood below
    // still play.
    if (time().time + 1e-6 >= invulnerableTime) {
        healthSystem->Damage(amount);
        Effects::DamagePopup(w, at, amount, true);
    }
    SoundManager::PlaySound(w, "Player_Hit", at);
    // Blood flies away from the attacker; without one the direction is zero.
    const Vec3 away = attacker != nullptr ? (at - attacker->GetPosition()).normalized() : Vec3{};
    Effects::Blood(w, at, away, 5);
}

// `dir` is not normalised here, so `amount` is a distance only when `dir` has length 1.
void KrovPlayer::Knockback(Vec3 dir, float amount) {
    transform().setPosition(transform().position() + dir * amount);
}

void KrovPlayer::Dodged() {
    SoundManager::PlaySound(world(), "Dash", transform().position());
    invulnerableTime = time().time + kImmuneSeconds;
    OnDodged.raise(this);
}

// The first matching marker decides, so one contact gives one pickup.
void KrovPlayer::onTriggerEnter2D(Collider2D& other) {
    SceneObject& o = other.object();
    if (o.getComponentInParent<PickupHealth>() != nullptr) {
        if (MaterialTintColor* tint = materialTintColor.get()) {
            tint->SetTintColor({0, 1, 0, 1});
        }
        // Healing by the whole maximum covers any loss, whatever the current health.
        healthSystem->Heal(healthSystem->GetHealthMax());
        world().destroy(o.getComponentInParent<PickupHealth>()->object());
    } else if (auto* shotgun = o.getComponentInParent<PickupShotgun>()) {
        if (MaterialTintColor* tint = materialTintColor.get()) {
            tint->SetTintColor({0, 0, 1, 1});
        }
        SetCanUseShotgun();
        // The weapon is in hand before OnPickedUpWeapon is raised, so its listeners already find
        // it equipped.
        SetWeapon(weaponShotgun.get());
        world().destroy(shotgun->object());
        OnPickedUpWeapon.raise(this, {WeaponType::Shotgun});
    } else if (auto* rifle = o.getComponentInParent<PickupRifle>()) {
        if (MaterialTintColor* tint = materialTintColor.get()) {
            tint->SetTintColor({0, 0, 1, 1});
        }
        SetCanUseRifle();
        SetWeapon(weaponRifle.get());
        world().destroy(rifle->object());
        OnPickedUpWeapon.raise(this, {WeaponType::Rifle});
    } else if (auto* star = o.getComponentInParent<Star>()) {
        reachStar(star->object());
    }
}

void KrovPlayer::reachStar(SceneObject& star) {
    star.setActive(false);
    won_ = true;
    if (playerMain != nullptr) {
        if (playerMain->playerSwapAimNormal != nullptr) {
            playerMain->playerSwapAimNormal->PlayWinAnimation();
        }
        // While enabled, the movement handler asks for an idle or walk animation every frame,
        // which would compete with the win animation.
        if (playerMain->playerMovementHandler != nullptr) {
            playerMain->playerMovementHandler->Disable();
        }
    }
    if (const GameAssets* assets = GameAssets::Instance.get()) {
        if (SceneObject* body = object().find("Body"); body && assets->m_PlayerWinOutline) {
            if (auto* r = body->getComponent<Renderable>()) {
                r->sharedMaterial = assets->m_PlayerWinOutline;
            }
        }
    }
    if (WorldBar* bar = healthBar.get()) {
        bar->Hide();
    }
    if (GameHandler_Setup* setup = GameHandler_Setup::Instance.get()) {
        if (CameraFollow* camera = setup->cameraFollow.get()) {
            camera->SetLookAt(transform().position(), 35);
            camera->ShowCinematicBars(150, 0.6f);
        }
    }
    if (SceneObject* light = aimLightTransform.get()) {
        light->setActive(false);
    }
    log().info("Star reached");
}

}  // namespace altar
