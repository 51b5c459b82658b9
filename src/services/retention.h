#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "services/characters/character_selection_props.h"
#include "services/currency/currency_props.h"
#include "services/settings/achievement.h"
#include "services/settings/collectible.h"
#include "services/settings/daily_challenges_props.h"
#include "services/settings/daily_reward_props.h"
#include "services/settings/iap_info.h"
#include "services/settings/player_level_props.h"

namespace altar {

// The settings holder of the meta-game services (Retention is its design name; retention
// counters are only one of the services it holds): one object for the whole run that carries
// the designer's settings of every service and switches the optional services on or off.
//
// The optional services sit on fixed child positions of the holder. The holder sets those
// children active or inactive in its own creation step, which runs before any child is
// created, so a service that is switched off never registers and every call into it reports
// that service's own error. A second holder met in a later scene removes its whole object in
// its creation step, so none of its services is ever created.
class Retention : public Component {
  public:
    struct Achievements {
        bool useAchievements = false;
        std::vector<Achievement> achievements;

        template <class F>
        static void describe(F& f) {
            f.field("useAchievements", &Achievements::useAchievements);
            f.field("achievements", &Achievements::achievements);
        }
    };

    struct Collectibles {
        bool useCollectibles = false;
        bool levelUp = false;            // level-ups count as actions
        bool achievementUnlock = false;  // completed achievements count
        bool challengeComplete = false;  // completed daily challenges count
        bool random = false;             // draw the interval between the bounds
        std::int32_t minInterval = 0;
        std::int32_t maxInterval = 0;
        std::int32_t unlockSequence = 0;  // 0: in list order, 1: at random
        std::vector<Collectible> collectibels;

        template <class F>
        static void describe(F& f) {
            f.field("useCollectibles", &Collectibles::useCollectibles);
            f.field("levelUp", &Collectibles::levelUp);
            f.field("achievementUnlock", &Collectibles::achievementUnlock);
            f.field("challengeComplete", &Collectibles::challengeComplete);
            f.field("random", &Collectibles::random);
            f.field("minInterval", &Collectibles::minInterval);
            f.field("maxInterval", &Collectibles::maxInterval);
            f.field("unlockSequence", &Collectibles::unlockSequence);
            f.field("collectibels", &Collectibles::collectibels);
        }
    };

    // The child positions of the optional services and the flag that switches each.
    struct ServiceChild {
        int position;
        const char* service;
        bool (*use)(const Retention&);
    };
    static const std::vector<ServiceChild>& ServiceChildren();

    static Handle<Retention> instance;  // the first holder of the run

    Handle<SceneObject> canvas;  // the user-interface root of toasts and buy panels
    std::vector<IAP_Info> IAP_Ids;
    Achievements achievements;
    CharacterSelectionProps characterSelection;
    DailyChallengesProps dailyChallenges;
    DailyRewardProps dailyReward;
    PlayerLevelProps playerLevel;
    CurrencyProps currency;
    Collectibles collectibles;

    template <class F>
    static void describe(F& f) {
        f.field("canvas", &Retention::canvas);
        f.field("IAP_Ids", &Retention::IAP_Ids);
        f.field("achievements", &Retention::achievements);
        f.field("characterSelection", &Retention::characterSelection);
        f.field("dailyChallenges", &Retention::dailyChallenges);
        f.field("dailyReward", &Retention::dailyReward);
        f.field("playerLevel", &Retention::playerLevel);
        f.field("currency", &Retention::currency);
        f.field("collectibles", &Retention::collectibles);
    }

    void onCreate() override;

    // The holder a service reads its settings from: the one its `retention` field names,
    // else the holder above it, else the run's holder; nullptr when there is none.
    static Retention* of(const Component& service, const Handle<Retention>& authored);
};

}  // namespace altar
