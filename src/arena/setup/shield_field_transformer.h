#pragma once

#include <memory>

#include "arena/health/health_system.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/events/event.h"

namespace altar {

class KrovPlayer;
class SpriteRenderer;
class WorldBar;

// A destructible power source of a shield field: 40 health, 10 damage per unit of multiplier
// without spread; at its end its sprite shows it destroyed and it says so.
class ShieldFieldTransformer : public Component {
  public:
    static constexpr std::int32_t kHealth = 40;
    static constexpr float kDamagePerMultiplier = 10;

    Event<EmptyEventArgs, ShieldFieldTransformer> OnDestroyed;
    Handle<SpriteRenderer> spriteRenderer;
    std::unique_ptr<HealthSystem> healthSystem;
    Handle<WorldBar> healthBar;

    void onCreate() override;
    void Damage(KrovPlayer* attacker, float damageMultiplier);
    bool IsAlive() const { return healthSystem && !healthSystem->IsDead(); }
};

}  // namespace altar
