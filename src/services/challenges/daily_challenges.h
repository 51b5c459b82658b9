#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/events/event.h"
#include "platform/json/json.h"
#include "services/challenges/daily_challenge.h"
#include "services/retention.h"
#include "services/service_text_file.h"

namespace altar {

class World;

// Today's challenges (three slots): the game reports actions by id, every challenge with
// that id advances, and one that reaches its target pays its currency reward and counts
// towards the next collectible. A challenge can be skipped, free of charge. Once a day the
// challenge source (the simulated server drawing from the shipped pool, or an outside
// server) hands out a newer set; a finished (completed or skipped) slot takes a newer
// challenge when the set arrives, or, when it is there already, the moment it is finished.
// Unfinished challenges stay in their slots whatever their age. Today's list is kept in
// "/TodaysChallenges.txt" after every change.
//
// The operations are class-wide and take the world; without the service the listener
// registrations, Action and SkipChallenge log "Daily Challenges not activated!".
class DailyChallenges : public Component {
  public:
    static constexpr std::int32_t LOCALFILE = 0;   // the simulated server and its pool
    static constexpr std::int32_t SERVERFILE = 1;  // the outside server at hostUrl

    // The slot's challenge and its position in today's list.
    struct SlotArgs {
        DailyChallenge challenge;
        std::int32_t index = 0;
    };
    using FetchListener = std::function<void(const DC& todaysChallenges)>;
    using SlotListener = std::function<void(const DailyChallenge& challenge, std::int32_t index)>;
    using OnComplete = std::function<void(const DC& challenges)>;

    static Handle<DailyChallenges> instance;
    // Listeners belong to the object that registered them and die with it.
    static Event<DC> OnTodaysChallengesFetch;
    static Event<SlotArgs> OnChallengeActionDone;
    static Event<SlotArgs> OnChallengeSkip;
    static Event<SlotArgs> OnNewChallengeArrive;
    static void ResetStaticData();

    Handle<Retention> retention;
    std::int32_t tabType = LOCALFILE;
    std::optional<DC> todaysChallenges;  // the slots shown; none before the first set
    DC serverChallanges;                 // newer challenges waiting for a finished slot

    template <class F>
    static void describe(F& f) {
        f.field("retention", &DailyChallenges::retention);
    }

    void onCreate() override;
    void onStart() override;

    static void Action(World& world, std::string_view actionId, std::int32_t incrementBy);
    static void SkipChallenge(World& world, std::string_view challengeId);
    static bool HasActionId(World& world, std::string_view actionId);
    static bool HasChallengeId(World& world, std::string_view challengeId);
    static std::vector<TempChallenge> GetChallengesWithActionId(World& world,
                                                                std::string_view actionId);
    static std::vector<TempChallenge> GetChallengesWithChallengeId(World& world,
                                                                   std::string_view challengeId);

    static void AddOnTodaysChallengeFetchListener(World& world, const Object& owner,
                                                  FetchListener listener);
    static void AddOnChallengeActionDoneListener(World& world, const Object& owner,
                                                 SlotListener listener);
    static void AddOnNewChallengeArriveListener(World& world, const Object& owner,
                                                SlotListener listener);
    static void AddOnChallengeSkipListener(World& world, const Object& owner,
                                           SlotListener listener);

    // A service file's whole text ("" when missing) and its replacement, by file name
    // ("/TodaysChallenges.txt").
    static std::string Fetch(World& world, std::string_view fileName);
    static bool Save(World& world, std::string_view json, std::string_view fileName);

    // ---- the challenge source --------------------------------------------------------
    // Delivers the current set's new challenges to `onComplete`: at once from the simulated
    // server, in a later frame from the outside server (not at all when that fails).
    void FetchChallengesOnline(OnComplete onComplete);
    // The simulated server: the current set, renewed once 24 hours have passed since its
    // start (by exactly one day per renewal). An empty object when there is no set.
    Json UpdateAndGetSimServerFile();
    // Turns a set into the challenges not yet placed and hands them to `onComplete`; a set
    // that is not usable (wrong shape, unparsable numbers) yields nothing and no call.
    void Convert(const Json& set, const OnComplete& onComplete);

  private:
    static DailyChallenges* active(World& world);
    void LoadToday();
    void SaveToday();
    void Arrive(const DC& challenges);
    void Rotate();
    // Moves the first pending challenge into slot `index` when it is newer than the slot's.
    void Replace(std::size_t index);
    const Retention* settings() const { return retention.get(); }

    std::unique_ptr<ServiceTextFile> todayFile_;
    std::unique_ptr<ServiceTextFile> serverFile_;
    std::optional<std::string> todayBroken_;   // unusable content to keep before rewriting
    std::optional<std::string> serverBroken_;  // likewise for the simulated server's file
};

}  // namespace altar
