#pragma once

#include <cstdint>

#include "platform/events/event.h"

namespace altar {

// Integer health with notifications, shared by the arena player, its enemies and the shield
// transformers. Health stays between 0 and the maximum it had when it was last set; a lowered
// maximum does not cut health that is already above it.
class HealthSystem {
  public:
    Event<EmptyEventArgs, HealthSystem> OnHealthChanged;
    Event<EmptyEventArgs, HealthSystem> OnHealthMaxChanged;
    Event<EmptyEventArgs, HealthSystem> OnDamaged;
    Event<EmptyEventArgs, HealthSystem> OnHealed;
    Event<EmptyEventArgs, HealthSystem> OnDead;

    explicit HealthSystem(std::int32_t healthMax);
    HealthSystem(const HealthSystem&) = delete;
    HealthSystem& operator=(const HealthSystem&) = delete;

    // Health over the maximum; 0 when the maximum is 0 or less.
    float GetHealthNormalized() const;
    std::int32_t GetHealth() const { return health_; }
    std::int32_t GetHealthMax() const { return healthMax_; }
    // Damage of 0 still notifies; damage at 0 health raises OnDead again. Negative amounts
    // count as 0, so damage never heals.
    void Damage(std::int32_t amount);
    void Die();
    bool IsDead() const { return health_ < 1; }
    void Heal(std::int32_t amount);
    void SetHealthMax(std::int32_t healthMax, bool fullHealth);

  private:
    std::int32_t healthMax_;
    std::int32_t health_;
};

// multiplier × base × spread taken to the nearest integer, halves to even, and held inside
// 32 bits (a value that is not a number is 0): the one rounding every arena hit uses.
std::int32_t roundedDamage(double value);

}  // namespace altar
