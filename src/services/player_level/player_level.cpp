/*
 * Keeps the player's level and the XP inside it, restores both from the preference store and
 * reports changes. The class-wide operations first look up the manager of the given world through
 * active and give up without it. AddXP is the path of a change: it updates the state, stores it,
 * reports a level-up to the collectibles and then raises the event. The threshold is not stored
 * but worked out from level and settings.
 */
#include "services/player_level/player_level.h"

#include <cmath>
#include <limits>

#include "platform/math/saturating.h"
#include "platform/storage/preference_store.h"
#include "platform/text/number_format.h"
#include "platform/world/world.h"
#include "services/collectibles/collectibles.h"
#include "services/constants.h"

namespace altar {

Handle<PlayerLevel> PlayerLevel::instance;
Event<LevelInfo> PlayerLevel::OnXpChange;

namespace {
constexpr const char* kPlayerLevelMissing = "Enable Player Level in the inspector";
}

// The first level needs `first`; later ones need multiplier times (level - 1) times `first`. With
// first 100 and multiplier 1.5, levels 1 to 4 need 100, 150, 300 and 450.
std::int32_t PlayerLevel::Threshold(std::int32_t level, std::int32_t first, float multiplier) {
    const float factor = level <= 1 ? 1.0f : multiplier * static_cast<float>(level - 1);
    const float threshold = factor * static_cast<float>(first);
    // NaN and values outside 32 bits are handled before the cast, which would be undefined for
    // them.
    if (std::isnan(threshold)) {
        return 0;
    }
    const double rounded = roundHalfEven(static_cast<double>(threshold));
    if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(rounded);
}

void PlayerLevel::onCreate() {
    instance = this;
    if (Retention* r = Retention::of(*this, retention)) {
        retention = r;
        xpFirstLevel = r->playerLevel.xpFirstLevel;
        levelUpgradeMultiplier = r->playerLevel.levelUpgradeMultiplier;
    } else {
        log().error("PlayerLevel has no settings holder: no thresholds");
    }
    if (auto* prefs = world().service<PreferenceStore>()) {
        playerLevel = prefs->getInt(Constants::PLAYER_LEVEL, 1);
        currentXP = prefs->getInt(Constants::PLAYER_XP, 0);
    }
    if (playerLevel < 1) {
        log().warning("The stored PLAYER_LEVEL " + std::to_string(playerLevel) +
                      " is below 1; the player is at level 1");
        playerLevel = 1;
    }
    // Needs the settings and the corrected level, so it comes after both.
    nextLevelXP = Threshold(playerLevel, xpFirstLevel, levelUpgradeMultiplier);
    if (!OnXpChange.empty()) {
        OnXpChange.raise(nullptr, State());
    }
}

PlayerLevel* PlayerLevel::active(World& world) {
    PlayerLevel* s = instance.get();
    // The instance is shared by all worlds, so a manager of another world counts as missing.
    if (s == nullptr || &s->world() != &world) {
        world.log().error(kPlayerLevelMissing);
        return nullptr;
    }
    return s;
}

LevelInfo PlayerLevel::State() const {
    return {currentXP, playerLevel, nextLevelXP, false, currentXP, 0};
}

std::optional<LevelInfo> PlayerLevel::AddXP(World& world, std::int32_t xp) {
    PlayerLevel* s = active(world);
    if (s == nullptr) {
        return std::nullopt;
    }
    auto* prefs = world.service<PreferenceStore>();
    const std::int32_t before = s->currentXP;
    s->currentXP = saturatingAdd(before, xp);
    LevelInfo change;
    // With 80 XP, a threshold of 100 and a gain of 50, the sum 130 raises the level and leaves 30.
    // One call raises it by one level at most.
    if (s->currentXP >= s->nextLevelXP) {
        s->playerLevel = saturatingAdd(s->playerLevel, 1);
        if (prefs != nullptr) {
            prefs->setInt(Constants::PLAYER_LEVEL, s->playerLevel);
        }
        // Subtracts the threshold just passed, so it must run before the next line replaces it.
        s->currentXP = saturatingSub(s->currentXP, s->nextLevelXP);
        s->nextLevelXP = Threshold(s->playerLevel, s->xpFirstLevel, s->levelUpgradeMultiplier);
        change.levelUp = true;
        change.oldXP = 0;
    } else {
        change.oldXP = before;
    }
    if (prefs != nullptr) {
        prefs->setInt(Constants::PLAYER_XP, s->currentXP);
    }
    change.currentXp = s->currentXP;
    change.playerLevel = s->playerLevel;
    change.nextLevelXP = s->nextLevelXP;
    change.xpGained = xp;
    if (change.levelUp) {
        // The manager's state is already final here, so code reached from these calls sees the new
        // level.
        Collectibles::UnlockAction(world, Collectibles::LevelUp);
    }
    OnXpChange.raise(nullptr, change);
    return change;
}

std::optional<LevelInfo> PlayerLevel::GetLevelInfo(World& world) {
    PlayerLevel* s = active(world);
    if (s == nullptr) {
        return std::nullopt;
    }
    return s->State();
}

void PlayerLevel::AddOnXpChangeListener(World& world, const Object& owner, Listener listener) {
    if (active(world) == nullptr) {
        return;
    }
    OnXpChange.add(owner, [listener = std::move(listener)](void*, const LevelInfo& change) {
        listener(change);
    });
}

}  // namespace altar
