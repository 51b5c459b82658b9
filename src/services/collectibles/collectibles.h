#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/events/event.h"
#include "services/id_list_file.h"
#include "services/retention.h"
#include "services/settings/collectible.h"

namespace altar {

class World;

// Collectible cards handed out slowly: every qualifying action (a level-up, a completed
// achievement or daily challenge, or any other action the game reports) advances a counter,
// and when it reaches the current interval the next locked card is unlocked, in list order or
// at random. Unlocked ids are kept in "/UnlockedCollectibles.txt"; the counter and the
// interval in the preference store.
//
// The operations are class-wide and take the world they work in; without the service each
// logs "Collectibles is not available in inspector!" and returns none or does nothing.
class Collectibles : public Component {
  public:
    static constexpr std::int32_t ARRAY_SEQ = 0;
    static constexpr std::int32_t RANDOM_SEQ = 1;
    static constexpr std::string_view LevelUp = "level_up";
    static constexpr std::string_view AchievementUnlock = "achievement_unlock";
    static constexpr std::string_view DailyChallenge = "daily_challenge";

    using Listener = std::function<void(const std::string& collectibleId)>;

    static Handle<Collectibles> instance;
    // Unlock listeners; each belongs to the object that registered it and dies with it.
    static Event<std::string> OnCollectibleUnlock;
    static void ResetStaticData() { OnCollectibleUnlock.clear(); }

    Handle<Retention> retention;
    std::vector<Collectible> collectibles;  // the settings list, `index` and `unlocked` set
    std::unordered_map<std::string, std::size_t> collectibleDict;  // id to place in the list
    std::vector<std::string> lockedCollectibles;                   // in settings order
    std::vector<std::string> unlockedCollectibles;                 // in unlock order, as stored

    template <class F>
    static void describe(F& f) {
        f.field("retention", &Collectibles::retention);
    }

    void onCreate() override;

    static void UnlockAction(World& world, std::string_view action);
    static void UnlockCollectible(World& world, std::string_view collectibleId);
    static std::vector<Collectible> GetAllCollectibles(World& world);
    static std::vector<std::string> GetLockedCollectibles(World& world);
    static std::vector<std::string> GetUnlockedCollectibles(World& world);
    static std::optional<Collectible> GetCollectible(World& world, std::string_view collectibleId);
    static void AddOnCollectibleUnlockListener(World& world, const Object& owner,
                                               Listener listener);

  private:
    static Collectibles* active(World& world);
    Collectible* find(std::string_view collectibleId);
    std::int32_t drawInterval();
    void unlock(Collectible& collectible);

    Retention::Collectibles rules_;
    std::unique_ptr<IdListFile> file_;
};

}  // namespace altar
