/*
 * Decides at start whether a daily reward is due and, if so, draws one at random by weight.
 * onStart turns the settings into roll bands, compares the stored grant time with the clock,
 * records the new grant and then draws, leaving the result in the component's reward field. The
 * static operations reach that component through the shared instance handle, which onCreate sets;
 * before that they only log. The draw announces its result through the static event, and a
 * listener that registers later is told on registering. GetReward and ClaimReward read the same
 * field and do not clear it.
 */
#include "services/rewards/daily_rewards.h"

#include <limits>
#include <string>

#include "platform/json/json.h"
#include "platform/math/saturating.h"
#include "platform/storage/preference_store.h"
#include "platform/world/world.h"
#include "services/characters/character_selection.h"
#include "services/constants.h"
#include "services/currency/currency_manager.h"
#include "services/random_draw.h"
#include "services/web/loggable_text.h"

namespace altar {

Handle<DailyRewards> DailyRewards::instance;
Event<EmptyEventArgs> DailyRewards::OnRewardReceive;

namespace {
constexpr const char* kRewardsMissing = "Daily Reward is disabled in inspector!";
constexpr std::int64_t kDay = 86400;

// Negative when the clock stands before the stored time. onStart counts that as less than a day,
// so a clock set back grants nothing.
std::int64_t elapsed(std::int64_t now, std::int64_t then) {
    // Saturating: a stored time far in the past or future never overflows the difference.
    if (then < 0 && now > std::numeric_limits<std::int64_t>::max() + then) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (then > 0 && now < std::numeric_limits<std::int64_t>::min() + then) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return now - then;
}
}  // namespace

void DailyRewards::onCreate() {
    instance = this;
    reward = Reward{};
}

// The handle is static while services belong to a world, so a component from another world counts
// as absent here.
DailyRewards* DailyRewards::active(World& world) {
    DailyRewards* s = instance.get();
    return s != nullptr && &s->world() == &world ? s : nullptr;
}

// Lays the weights end to end from 1, so that a roll from 1 to maxPercentage can be matched to a
// band. Currency 3 and character 1 give the bands 1 to 3 and 4 to 4, with maxPercentage 4. A
// weight of 0 gives a band whose min is above its max, which no roll matches.
void DailyRewards::BuildBands(const Retention& settings) {
    const DailyRewardProps& props = settings.dailyReward;
    maxPercentage = 0;
    rewardTypes.clear();
    if (props.currency && !settings.currency.currencies.empty() && !props.currencyRewards.empty()) {
        rewardTypes.push_back({Reward::CURRENCY, 1, props.currencyRewardPerc});
        maxPercentage = saturatingAdd(maxPercentage, props.currencyRewardPerc);
    }
    // Once every character is owned this band is left out, and its weight no longer takes part in
    // the roll.
    if (settings.characterSelection.useMultipleCharacters && props.character &&
        !settings.characterSelection.characters.empty() &&
        !CharacterSelection::GetLockedCharacters(world()).empty()) {
        rewardTypes.push_back({Reward::CHARACTER, saturatingAdd(maxPercentage, 1),
                               saturatingAdd(maxPercentage, props.characterRewardPerc)});
        maxPercentage = saturatingAdd(maxPercentage, props.characterRewardPerc);
    }
    // Bands of the second roll, which picks the currency. Weights 2, 0 and 5 give 1 to 2, 3 to 2
    // (never matched) and 3 to 7, with currencyMaxPercentage 7.
    std::int32_t running = 0;
    currencyType.clear();
    for (const auto& entry : props.currencyRewards) {
        currencyType.push_back(
            {entry, saturatingAdd(running, 1), saturatingAdd(running, entry.percentage)});
        running = saturatingAdd(running, entry.percentage);
    }
    currencyMaxPercentage = running;
}

std::int64_t DailyRewards::LastGrant() {
    auto* prefs = world().service<PreferenceStore>();
    const std::string text =
        prefs != nullptr ? prefs->getString(Constants::DAILY_REWARD_TIME, "0") : "0";
    // A missing entry arrives here as "0" and parses quietly. Text that does not parse also ends
    // as 0, which onStart takes as no grant yet, and the next grant overwrites it.
    if (auto last = parseDecimalInt64(text)) {
        return *last;
    }
    log().warning("The stored RETENTION_DAILY_REWARD_TIME \"" + loggableText(text) +
                  "\" is not a second count; a reward is due");
    return 0;
}

void DailyRewards::onStart() {
    Retention* settings = Retention::of(*this, retention);
    if (settings == nullptr) {
        log().error("DailyRewards has no settings holder: no rewards");
        return;
    }
    retention = settings;
    BuildBands(*settings);
    time = world().clock().secondCount();
    const std::int64_t last = LastGrant();
    auto* prefs = world().service<PreferenceStore>();
    day = prefs != nullptr ? prefs->getInt(Constants::DAILY_OPEN_COUNT, 0) : 0;
    // A grant at second 1000 holds back starts up to second 87399; a start at 87400 is granted.
    if (last != 0 && elapsed(time, last) < kDay) {
        return;
    }
    day = saturatingAdd(day, 1);
    // Recorded before the draw, so the day is used up even if the draw yields nothing. Without a
    // PreferenceStore nothing is kept, and each start counts as day 1.
    if (prefs != nullptr) {
        prefs->setString(Constants::DAILY_REWARD_TIME, std::to_string(time));
        prefs->setInt(Constants::DAILY_OPEN_COUNT, day);
    }
    log().info("You are getting reward for day: " + std::to_string(day));
    reward.dayNumber = std::to_string(day);
    DrawReward();
}

std::int32_t DailyRewards::QuantityOf(World& world, const DailyRewardProps::Currency& entry) {
    if (!entry.randomQuantity) {
        // A fixed amount is given as it stands; multipleOf applies to drawn amounts only.
        return entry.minQuantity;
    }
    // From minQuantity to maxQuantity - 1; bounds that leave nothing give minQuantity.
    const std::int32_t q =
        entry.maxQuantity <= entry.minQuantity
            ? entry.minQuantity
            : drawInclusive(world.random(), entry.minQuantity, entry.maxQuantity - 1);
    const std::int32_t m = entry.multipleOf;
    if (m <= 0) {
        return q;  // nothing to round to
    }
    // Adding m before the second remainder keeps the result from 0 to m - 1 for negative amounts
    // too. With m 5, 12 leaves 2 and becomes 15, and -7 leaves 3 and becomes -5. Rounding comes
    // after the draw, so the result can pass maxQuantity: a draw of 12 under a maximum of 13 still
    // becomes 15.
    const std::int64_t rest = ((static_cast<std::int64_t>(q) % m) + m) % m;
    if (rest == 0) {
        return q;
    }
    return clampToInt32(static_cast<std::int64_t>(q) + m - rest);
}

// Relies on rewardType being -1 on entry, as onCreate leaves it; a roll that matches no band then
// leaves it at -1, which GetReward reports as no reward.
void DailyRewards::DrawReward() {
    if (maxPercentage < 1) {
        return;  // no bands, or none that can be rolled
    }
    const std::int32_t roll = drawInclusive(world().random(), 1, maxPercentage);
    for (const RandomSelector& band : rewardTypes) {
        if (band.min <= roll && roll <= band.max) {
            reward.rewardType = band.type;
            break;
        }
    }
    if (reward.rewardType == Reward::CURRENCY) {
        const RandomCurrencySelector* chosen = nullptr;
        if (currencyMaxPercentage >= 1) {
            const std::int32_t roll2 = drawInclusive(world().random(), 1, currencyMaxPercentage);
            for (const auto& band : currencyType) {
                if (band.min <= roll2 && roll2 <= band.max) {
                    chosen = &band;
                    break;
                }
            }
        }
        if (chosen == nullptr) {
            // Every entry weighs nothing: no reward at all, rather than an empty currency
            // reward that would announce itself to listeners registering later.
            log().info("Null");
            reward.rewardType = -1;
            return;
        }
        // Amount and id are filled in before the event is raised, so a listener that calls
        // GetReward sees the finished reward.
        reward.rewardquantity = QuantityOf(world(), chosen->currency);
        reward.rewardRelativeId = chosen->currency.currencyId;
        const std::string line = std::to_string(reward.rewardquantity) + " " +
                                 reward.rewardRelativeId + " currency added in daily reward";
        OnRewardReceive.raise(nullptr);
        log().info(line);
    } else if (reward.rewardType == Reward::CHARACTER) {
        // BuildBands made its own query earlier, so the list is fetched again and may be empty by
        // now; the type then goes back to -1.
        const auto locked = CharacterSelection::GetLockedCharacters(world());
        if (locked.empty()) {
            reward.rewardType = -1;
            return;
        }
        const auto at = static_cast<std::size_t>(
            drawInclusive(world().random(), 0, static_cast<std::int32_t>(locked.size()) - 1));
        reward.rewardRelativeId = locked[at];
        const std::string line = reward.rewardRelativeId + " character unlocked in daily reward";
        OnRewardReceive.raise(nullptr);
        log().info(line);
    }
}

void DailyRewards::AddOnRewardReceiveListener(World& world, const Object& owner,
                                              Listener listener) {
    DailyRewards* s = active(world);
    if (s == nullptr) {
        world.log().info(kRewardsMissing);
        return;
    }
    OnRewardReceive.add(
        owner, [listener = std::move(listener)](void*, const EmptyEventArgs&) { listener(); });
    // The draw in onStart may have come before this registration, so the event is raised again for
    // a reward that is already there.
    if (s->reward.rewardType != -1) {
        OnRewardReceive.raise(nullptr);
    }
}

std::optional<Reward> DailyRewards::GetReward(World& world) {
    DailyRewards* s = active(world);
    if (s == nullptr) {
        world.log().info(kRewardsMissing);
        return std::nullopt;
    }
    if (s->reward.rewardType == -1) {
        world.log().error("No reward received!");
        return std::nullopt;
    }
    return s->reward;
}

void DailyRewards::ClaimReward(World& world) {
    DailyRewards* s = active(world);
    if (s == nullptr) {
        world.log().info(kRewardsMissing);
        return;
    }
    // A type of -1 matches neither branch, so claiming without a reward does nothing.
    const Reward r = s->reward;
    if (r.rewardType == Reward::CURRENCY) {
        CurrencyManager::AddQuantity(world, r.rewardRelativeId, r.rewardquantity);
    } else if (r.rewardType == Reward::CHARACTER) {
        CharacterSelection::UnlockCharacter(world, r.rewardRelativeId);
    }
}

}  // namespace altar
