/*
 * Stores each new health value before raising its events, so handlers read the updated state.
 * Damage raises OnHealthChanged, then OnDamaged, and at 0 health OnDead through Die.
 */
#include "arena/health/health_system.h"

#include <algorithm>
#include <cmath>

#include "platform/math/saturating.h"
#include "platform/text/number_format.h"

namespace altar {

HealthSystem::HealthSystem(std::int32_t healthMax) : healthMax_(healthMax), health_(healthMax) {}

float HealthSystem::GetHealthNormalized() const {
    if (healthMax_ <= 0) {
        return 0;
    }
    return static_cast<float>(health_) / static_cast<float>(healthMax_);
}

void HealthSystem::Damage(std::int32_t amount) {
    // With 30 health, damage of 50 gives -20, which is raised to 0.
    health_ = std::max(0, saturatingSub(health_, std::max(0, amount)));
    OnHealthChanged.raise(this);
    OnDamaged.raise(this);
    if (health_ <= 0) {
        Die();
    }
}

void HealthSystem::Die() {
    // Health is not touched, so a direct call to Die leaves IsDead as it was.
    OnDead.raise(this);
}

void HealthSystem::Heal(std::int32_t amount) {
    health_ = std::min(healthMax_, saturatingAdd(health_, std::max(0, amount)));
    OnHealthChanged.raise(this);
    OnHealed.raise(this);
}

void HealthSystem::SetHealthMax(std::int32_t healthMax, bool fullHealth) {
    healthMax_ = healthMax;
    if (fullHealth) {
        health_ = healthMax;
    }
    OnHealthMaxChanged.raise(this);
    // The normalized health depends on the maximum too: 50 of 100 is 0.5, but 50 of 200 is 0.25.
    OnHealthChanged.raise(this);
}

std::int32_t roundedDamage(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // Clamping first keeps the cast to 64 bits defined, and 3e9 still lies beyond the 32-bit
    // range, so huge values saturate.
    const double rounded = roundHalfEven(std::clamp(value, -3e9, 3e9));
    return clampToInt32(static_cast<std::int64_t>(rounded));
}

}  // namespace altar
