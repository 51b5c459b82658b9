#pragma once

#include "platform/core/component.h"

namespace altar {

// How hard an enemy's shots hit the player and how far it sees.
class EnemyStats : public Component {
  public:
    float damageMultiplier = 1;
    float targetRange = 150;

    template <class F>
    static void describe(F& f) {
        f.field("damageMultiplier", &EnemyStats::damageMultiplier);
        f.field("targetRange", &EnemyStats::targetRange);
    }
};

}  // namespace altar
