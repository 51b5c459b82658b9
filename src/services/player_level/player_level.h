#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/events/event.h"
#include "services/player_level/level_info.h"
#include "services/retention.h"

namespace altar {

class World;

// The player's level and the XP earned inside it, kept under PLAYER_LEVEL and PLAYER_XP. XP
// reaching the level's threshold raises the level by one (at most one per AddXP: the rest
// stays and raises it on the next call); each level-up counts towards the next collectible.
// Negative XP are taken and may go below 0; the level never goes down. Level, XP and the
// thresholds stop at the 32-bit range instead of wrapping.
//
// The operations are class-wide and take the world; without the service each logs "Enable
// Player Level in the inspector" and returns none.
class PlayerLevel : public Component {
  public:
    using Listener = std::function<void(const LevelInfo& change)>;

    static Handle<PlayerLevel> instance;
    static Event<LevelInfo> OnXpChange;  // listeners die with their owner
    static void ResetStaticData() { OnXpChange.clear(); }

    Handle<Retention> retention;
    std::int32_t xpFirstLevel = 0;
    float levelUpgradeMultiplier = 0;
    std::int32_t playerLevel = 1;
    std::int32_t currentXP = 0;
    std::int32_t nextLevelXP = 0;

    template <class F>
    static void describe(F& f) {
        f.field("retention", &PlayerLevel::retention);
    }

    void onCreate() override;

    static std::optional<LevelInfo> AddXP(World& world, std::int32_t xp);
    static std::optional<LevelInfo> GetLevelInfo(World& world);
    static void AddOnXpChangeListener(World& world, const Object& owner, Listener listener);

    // The XP threshold of a level: xpFirstLevel for level 1, multiplier x (level - 1) x
    // xpFirstLevel from level 2 on, in 32-bit floating point, rounded half to even.
    static std::int32_t Threshold(std::int32_t level, std::int32_t xpFirstLevel, float multiplier);

  private:
    static PlayerLevel* active(World& world);
    LevelInfo State() const;
};

}  // namespace altar
