#pragma once

#include "platform/core/component.h"

namespace altar {

class EnemyMain;
struct OnDamagedEventArgs;

// How an ordinary enemy takes a hit: blood, 30 × multiplier × 0.8..1.2 damage shown as a
// number, a knock-back of 5 units away from the attacker, or death with a flying body.
class EnemyDamaged : public Component {
  public:
    static constexpr float kBaseDamage = 30;
    static constexpr float kKnockback = 5;

    EnemyMain* enemyMain = nullptr;

    void onCreate() override;
    void onStart() override;

  private:
    void onDamaged(const OnDamagedEventArgs& args);
};

}  // namespace altar
