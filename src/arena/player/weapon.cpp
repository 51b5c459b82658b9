/*
 * Keeps the figures of each weapon kind in one table function, from which magazine size, fire rate
 * and damage are read anew on every call, so a weapon itself stores just its kind and its
 * remaining rounds. Spending and reloading change the rounds first and raise OnAmmoChanged
 * afterwards, so a listener that asks for the ammo sees the new count.
 */
#include "arena/player/weapon.h"

#include "arena/assets/game_assets.h"

namespace altar {

namespace {

struct WeaponRow {
    std::int32_t magazine;
    float fireRate;
    float damageMultiplier;
};

WeaponRow rowOf(WeaponType type) {
    switch (type) {
        case WeaponType::Shotgun:
            return {4, 0.2f, 1.9f};
        case WeaponType::Rifle:
            return {25, 0.09f, 0.6f};
        case WeaponType::Sword:
        case WeaponType::Punch:
            return {99, 0.15f, 1.2f};
        case WeaponType::Pistol:
            // Leaves the switch for the row below it, which therefore also serves a value outside
            // the enum.
            break;
    }
    return {12, 0.15f, 1.2f};
}

}  // namespace

Weapon::Weapon(WeaponType type) : weaponType_(type), ammo_(rowOf(type).magazine) {}

std::int32_t Weapon::GetAmmoMax() const {
    return rowOf(weaponType_).magazine;
}

float Weapon::GetFireRate() const {
    return rowOf(weaponType_).fireRate;
}

float Weapon::GetDamageMultiplier() const {
    return rowOf(weaponType_).damageMultiplier;
}

const Sprite* Weapon::GetSprite() const {
    const GameAssets* assets = GameAssets::Instance.get();
    if (assets == nullptr) {
        return nullptr;
    }
    switch (weaponType_) {
        case WeaponType::Shotgun:
            return assets->s_ShotgunIcon;
        case WeaponType::Rifle:
            return assets->s_RifleIcon;
        // Sword and Punch have no case here and show the pistol icon.
        default:
            return assets->s_PistolIcon;
    }
}

bool Weapon::TrySpendAmmo() {
    if (ammo_ <= 0) {
        return false;
    }
    --ammo_;
    OnAmmoChanged.raise(this);
    return true;
}

void Weapon::Reload() {
    ammo_ = GetAmmoMax();
    OnAmmoChanged.raise(this);
}

}  // namespace altar
