#pragma once

#include <cstdint>

#include "platform/events/event.h"

namespace altar {

class Sprite;

enum class WeaponType { Pistol, Shotgun, Rifle, Sword, Punch };

// A weapon of the arena player: its kind and the rounds left in its magazine.
class Weapon {
  public:
    Event<EmptyEventArgs, Weapon> OnAmmoChanged;

    explicit Weapon(WeaponType type);
    Weapon(const Weapon&) = delete;
    Weapon& operator=(const Weapon&) = delete;

    WeaponType GetWeaponType() const { return weaponType_; }
    std::int32_t GetAmmo() const { return ammo_; }
    std::int32_t GetAmmoMax() const;
    float GetFireRate() const;  // seconds between shots
    float GetDamageMultiplier() const;
    // The icon from the asset table; none without one.
    const Sprite* GetSprite() const;
    // Spends a round if there is one (raising OnAmmoChanged).
    bool TrySpendAmmo();
    void Reload();
    bool CanReload() const { return ammo_ < GetAmmoMax(); }

  private:
    WeaponType weaponType_;
    std::int32_t ammo_;
};

}  // namespace altar
