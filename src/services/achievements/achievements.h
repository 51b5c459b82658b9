#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "services/retention.h"
#include "services/service_text_file.h"
#include "services/settings/achievement.h"

namespace altar {

class GameServices;
class World;

// The player's progress towards the achievements, each known by the id the game-services
// backend gives it. Progress is kept in "/Achievements.txt" and reported to the backend in
// percent whenever the player is signed in; progress made while signed out is marked unsynced
// and reported by the sync pass of a later start. Completing an achievement while signed in
// counts towards the next collectible.
//
// After the first start the file's list is the list: achievements added to the settings
// later are not seen. The operations are class-wide and take the world; without the service
// each logs "Achievements not active". An answer of the backend that comes after the service
// is gone is dropped; answers find their achievement by id.
class Achievements : public Component {
  public:
    static Handle<Achievements> instance;

    Handle<Retention> retention;
    // id to place in the settings holder's list, which is the persisted list after start-up.
    std::unordered_map<std::string, std::size_t> achievements;
    std::string achievementsJson;  // the text last read or written

    template <class F>
    static void describe(F& f) {
        f.field("retention", &Achievements::retention);
    }

    void onCreate() override;
    void onStart() override;

    static void IncrementProgress(World& world, std::string_view achievementId, float incrementBy);
    static void SyncWithGameService(World& world);
    // The record itself (changes made through it are the service's), or nullptr.
    static Achievement* GetAchievementInfo(World& world, std::string_view achievementId);
    static std::string FetchAchievement(World& world);
    static bool SaveAchievement(World& world, std::string_view json);

    // The percentage reported for a record, in 32-bit floating point; nullopt (with a
    // warning) when its target is not above 0.
    static std::optional<float> Percent(World& world, const Achievement& achievement);

  private:
    static Achievements* active(World& world);
    Achievement* find(std::string_view achievementId);
    void Save();
    GameServices* backend() const;

    std::unique_ptr<ServiceTextFile> file_;
    std::optional<std::string> broken_;  // unusable content to keep before rewriting
};

}  // namespace altar
