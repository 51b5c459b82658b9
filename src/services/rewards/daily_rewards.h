#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/events/event.h"
#include "services/retention.h"
#include "services/rewards/reward.h"

namespace altar {

class World;

// One reward per day of play: the first start 24 hours after the last grant (and the very
// first start) counts a new reward day and draws a reward from weighted bands, an amount of
// a currency or a character not owned yet; the player claims it on the reward panel. The
// bands are weights: currency 3 and character 1 give a currency reward 3 times in 4.
//
// The 24 hours run from the start that granted the last reward. A reward not claimed in its
// run is lost. The operations are class-wide and take the world; without the service each
// logs "Daily Reward is disabled in inspector!".
class DailyRewards : public Component {
  public:
    using Listener = std::function<void()>;

    static Handle<DailyRewards> instance;
    static Event<EmptyEventArgs> OnRewardReceive;  // listeners die with their owner
    static void ResetStaticData() { OnRewardReceive.clear(); }

    std::int32_t maxPercentage = 0;
    std::int32_t currencyMaxPercentage = 0;
    std::vector<RandomSelector> rewardTypes;
    std::vector<RandomCurrencySelector> currencyType;
    Handle<Retention> retention;
    std::int64_t time = 0;  // the second count of this start
    std::int32_t day = 0;
    Reward reward;

    template <class F>
    static void describe(F& f) {
        f.field("retention", &DailyRewards::retention);
    }

    void onCreate() override;
    void onStart() override;

    static void AddOnRewardReceiveListener(World& world, const Object& owner, Listener listener);
    static std::optional<Reward> GetReward(World& world);
    // Hands the reward out; every call pays again.
    static void ClaimReward(World& world);

    // An amount as a currency entry gives it: drawn from minQuantity to maxQuantity - 1 and
    // rounded up to a multiple of multipleOf, or exactly minQuantity.
    static std::int32_t QuantityOf(World& world, const DailyRewardProps::Currency& entry);

  private:
    static DailyRewards* active(World& world);
    void BuildBands(const Retention& settings);
    void DrawReward();
    std::int64_t LastGrant();
};

}  // namespace altar
