#pragma once

#include <cstdint>

namespace altar {

// Settings of the player level: the first level's XP threshold and how later ones grow.
struct PlayerLevelProps {
    bool usePlayerLevel = false;
    std::int32_t xpFirstLevel = 0;
    float levelUpgradeMultiplier = 0;

    template <class F>
    static void describe(F& f) {
        f.field("usePlayerLevel", &PlayerLevelProps::usePlayerLevel);
        f.field("xpFirstLevel", &PlayerLevelProps::xpFirstLevel);
        f.field("levelUpgradeMultiplier", &PlayerLevelProps::levelUpgradeMultiplier);
    }
};

}  // namespace altar
