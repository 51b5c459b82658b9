#pragma once

#include <cstdint>

namespace altar {

// One change of the player's level and XP, made for each change and handed to listeners.
struct LevelInfo {
    std::int32_t currentXp = 0;    // XP inside the current level after the change
    std::int32_t playerLevel = 1;  // level after the change
    std::int32_t nextLevelXP = 0;  // XP threshold of the current level
    bool levelUp = false;          // this change raised the level
    std::int32_t oldXP = 0;        // XP inside the level before the change; 0 after a level-up
    std::int32_t xpGained = 0;
};

}  // namespace altar
