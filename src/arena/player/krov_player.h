/*
 * Declares the player as the meeting point of three roles: a scene component, a target that
 * enemies can locate and damage, and a listener for trigger contacts. Other code reaches it
 * through Instance or PlayerMain and follows it through the three events. The health system, bar
 * and weapons come into being in onCreate, so they are null before that.
 */
#pragma once

#include <memory>

#include "arena/enemy/enemy_interfaces.h"
#include "arena/health/health_system.h"
#include "arena/player/weapon.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/events/event.h"
#include "platform/physics2d/collision_listener2d.h"

namespace altar {

class MaterialTintColor;
class PlayerMain;
class WorldBar;

struct OnPickedUpWeaponEventArgs {
    WeaponType weaponType = WeaponType::Pistol;
};

// The arena player: health, the four weapons and the keys that choose them, the results of
// its shots, the damage it takes, its pickups and the star.
class KrovPlayer : public Component, public IEnemyTargetable, public CollisionListener2D {
  public:
    enum class State { Normal };
    static constexpr float kBaseDamage = 8;
    static constexpr float kImmuneSeconds = 0.2f;

    static Handle<KrovPlayer> Instance;

    // Raised on every SetWeapon call, including the first one in onStart and calls that choose the
    // weapon already held.
    Event<EmptyEventArgs, KrovPlayer> OnWeaponChanged;
    Event<OnPickedUpWeaponEventArgs, KrovPlayer> OnPickedUpWeapon;
    Event<EmptyEventArgs, KrovPlayer> OnDodged;
    PlayerMain* playerMain = nullptr;
    State state = State::Normal;
    std::unique_ptr<HealthSystem> healthSystem;
    Handle<WorldBar> healthBar;
    Handle<SceneObject> aimLightTransform;
    // Game time at which the immunity ends; 0 means hits count from the start.
    double invulnerableTime = 0;
    Handle<MaterialTintColor> materialTintColor;
    // Points at one of the weapons owned below, or null before onStart.
    Weapon* weapon = nullptr;
    std::unique_ptr<Weapon> weaponPistol, weaponShotgun, weaponRifle, weaponPunch;
    bool canUseShotgun = false;
    bool canUseRifle = false;

    template <class F>
    static void describe(F& f) {
        f.field("canUseShotgun", &KrovPlayer::canUseShotgun);
        f.field("canUseRifle", &KrovPlayer::canUseRifle);
    }

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter2D(Collider2D& other) override;

    void SetWeapon(Weapon* w);
    Weapon* GetWeapon() const { return weapon; }
    void SetCanUseShotgun() { canUseShotgun = true; }
    void SetCanUseRifle() { canUseRifle = true; }
    // Dereferences without a test, so it may be called only after onCreate.
    HealthSystem& GetHealthSystem() { return *healthSystem; }

    SceneObject* GetGameObject() override { return &object(); }
    Vec3 GetPosition() override { return transform().position(); }
    // The interface's version is not const; this overload serves callers holding a const player,
    // such as PlayerAim.
    Vec3 GetPosition() const { return transform().position(); }
    void Damage(KrovEnemy* attacker, float damageMultiplier) override;
    // Moves the body along `dir` by `amount` at once (walls are not in the way).
    void Knockback(Vec3 dir, float amount);
    void Dodged();
    bool HasWon() const { return won_; }

  private:
    void onShoot(const OnShootEventArgs& shot);
    void reachStar(SceneObject& star);

    bool won_ = false;
};

}  // namespace altar
