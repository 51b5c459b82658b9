/*
 * Tests the daily reward from the draw through the claim to the panel that shows it. The draw
 * happens in the first frame after the holder is built and depends on the clock, the random seed
 * and the stored time of the last grant, so RewardWorld sets all three first. It registers its
 * listener after that frame, and a reward already drawn reaches it at once. Drawing only picks and
 * announces the reward; currency and characters change hands in ClaimReward.
 */
#include "services/rewards/daily_rewards.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/storage/preference_store.h"
#include "platform/time/clock.h"
#include "services/constants.h"
#include "services/service_world.h"
#include "services/ui/daily_rewards.h"

namespace altar::testing {
namespace {

// The fixed present of these tests, in seconds. It is beyond the 32-bit range, so times and their
// differences need 64 bits.
constexpr std::int64_t kNow = 63'900'000'000;

DailyRewardProps::Currency entry(std::string id, std::int32_t weight, std::int32_t min,
                                 std::int32_t max = 0, std::int32_t multipleOf = 0) {
    DailyRewardProps::Currency c;
    c.currencyId = std::move(id);
    c.percentage = weight;
    // A quantity counts as random once a top or a multiple is given: entry("igc_coin", 1, 50)
    // always pays 50, while entry("igc_coin", 1, 1, 4) is drawn.
    c.randomQuantity = max != 0 || multipleOf != 0;
    c.minQuantity = min;
    c.maxQuantity = max;
    c.multipleOf = multipleOf;
    return c;
}

Character character(std::string id, bool owned, std::string name = "") {
    Character c;
    c.characterId = id;
    c.name = std::move(name);
    c.currencyId = "igc_coin";
    c.unlocked = owned;
    return c;
}

// Rewards started at kNow (or `now`) after a last grant stored as `stored`.
struct RewardWorld : ServiceWorld {
    int heard = 0;
    // The order of the steps matters: clock, seed and stored time must be in place before the
    // holder is built and the first frame draws the reward.
    explicit RewardWorld(const std::function<void(Retention&)>& configure,
                         std::optional<std::string> stored = std::nullopt, std::int64_t now = kNow,
                         std::uint64_t seed = 1) {
        auto manual = std::make_unique<ManualClock>();
        manual->setSecondCount(now);
        world.setClock(std::move(manual));
        world.random().reseed(seed);
        // No value stands for a first start and leaves the preference unset. An empty string is
        // stored as it is and tests unreadable text.
        if (stored) {
            g.prefs.setString(Constants::DAILY_REWARD_TIME, *stored);
        }
        // The caller's configuration runs last, so it can replace or edit the defaults set here,
        // such as the list of characters.
        buildHolder([&](Retention& r) {
            r.currency.currencies = {currency("igc_coin"), currency("igc_gem")};
            r.dailyReward.useDailyReward = true;
            r.characterSelection.useMultipleCharacters = true;
            r.characterSelection.characters = {character("knight", true),
                                               character("druid", false, "Druid")};
            configure(r);
        });
        g.run(1);
        // The listener captures this, so a RewardWorld has to stay where it was constructed.
        DailyRewards::AddOnRewardReceiveListener(world, *holder, [this] { ++heard; });
    }
    std::optional<Reward> reward() { return DailyRewards::GetReward(world); }
};

void coinsOnly(Retention& r) {
    r.dailyReward.currency = true;
    // As the only band, a weight of 1 wins every draw; weights matter only relative to each other.
    r.dailyReward.currencyRewardPerc = 1;
    r.dailyReward.currencyRewards = {entry("igc_coin", 1, 50)};
}

TEST(DailyRewards, AFirstStartGrantsDayOneAndTheNextComesAfter24Hours) {
    RewardWorld s(coinsOnly);
    ASSERT_TRUE(s.reward());
    EXPECT_EQ(s.reward()->dayNumber, "1");
    EXPECT_EQ(s.reward()->rewardType, Reward::CURRENCY);
    EXPECT_EQ(s.reward()->rewardquantity, 50);
    EXPECT_EQ(s.heard, 1);  // a listener registered after the draw is called at once
    EXPECT_TRUE(s.log().contains("You are getting reward for day: 1"));
    EXPECT_TRUE(s.log().contains("50 igc_coin currency added in daily reward"));
    // The time of the grant is stored at the draw, before anything is claimed, so an unclaimed
    // reward also starts the 24 hours.
    EXPECT_EQ(s.g.prefs.getString(Constants::DAILY_REWARD_TIME), std::to_string(kNow));
    EXPECT_EQ(s.g.prefs.getInt(Constants::DAILY_OPEN_COUNT), 1);
    // Every claim pays.
    DailyRewards::ClaimReward(s.world);
    DailyRewards::ClaimReward(s.world);
    EXPECT_EQ(s.quantity("igc_coin"), 100);

    struct Case {
        std::int64_t since;
        bool granted;
    };
    // 23 h 59 min is 86340 s and too early, exactly 86400 s is enough, and a grant stored five
    // days ahead of the clock gives a negative difference and no reward.
    for (const Case c :
         {Case{23 * 3600 + 59 * 60, false}, Case{86400, true}, Case{-5 * 86400, false}}) {
        SCOPED_TRACE(c.since);
        RewardWorld later(coinsOnly, std::to_string(kNow - c.since));
        EXPECT_EQ(later.reward().has_value(), c.granted);
        EXPECT_EQ(later.g.prefs.getInt(Constants::DAILY_OPEN_COUNT), c.granted ? 1 : 0);
        if (!c.granted) {
            EXPECT_TRUE(later.log().contains(LogLevel::Error, "No reward received!"));
        }
    }
}

TEST(DailyRewards, UnusableOrExtremeStoredValuesNeverOverflow) {
    struct Case {
        const char* stored;
        bool warned;
        bool granted;
    };
    // Text that is not wholly a decimal 64-bit number is warned about and treated as no earlier
    // grant. "0x10" and " 5" are here because lenient parsers accept them, and the row of nines is
    // above the largest value, 9223372036854775807.
    const Case cases[] = {
        {"yesterday", true, true},
        {"", true, true},
        {"0x10", true, true},
        {" 5", true, true},
        {"99999999999999999999", true, true},
        {"-9223372036854775808", false, true},  // the difference saturates
        {"9223372036854775807", false, false},  // a grant in the far future: none yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        RewardWorld s(coinsOnly, std::string(c.stored));
        EXPECT_EQ(logHas(s.log(), LogLevel::Warning, "RETENTION_DAILY_REWARD_TIME"), c.warned);
        EXPECT_EQ(s.reward().has_value(), c.granted);
    }
    // The day count stops at the top instead of wrapping.
    ServiceWorld w;
    // Must be stored before the holder is built, since the first frame counts the day. Adding 1 to
    // 2147483647 would overflow.
    w.g.prefs.setInt(Constants::DAILY_OPEN_COUNT, std::numeric_limits<std::int32_t>::max());
    w.buildHolder([](Retention& r) {
        r.dailyReward.useDailyReward = true;
        coinsOnly(r);
        r.currency.currencies = {currency("igc_coin")};
    });
    w.g.run(1);
    EXPECT_EQ(w.g.prefs.getInt(Constants::DAILY_OPEN_COUNT),
              std::numeric_limits<std::int32_t>::max());
}

TEST(DailyRewards, QuantitiesAreDrawnBelowTheTopAndRoundedUp) {
    ServiceWorld s;
    struct Case {
        std::int32_t min, max, multipleOf;
        std::set<std::int32_t> outcomes;
    };
    // The draw excludes the top, then rounds up to the multiple. For 10, 20, 5 it yields 10 to 19:
    // 10 stays, 11 to 15 become 15 and 16 to 19 become 20, so the top can still come out. For 7,
    // 8, 5 the result even passes the top.
    const Case cases[] = {
        {10, 20, 5, {10, 15, 20}},
        {10, 10, 5, {10}},     // no room: minQuantity
        {10, 3, 5, {10}},      // top below the bottom: minQuantity
        {7, 8, 5, {10}},       // 7 rounds up to 10
        {-7, -6, 5, {-5}},     // rounding up stays up for negative amounts
        {1, 4, 0, {1, 2, 3}},  // no multiple: no rounding
        {1, 4, -2, {1, 2, 3}},
        {std::numeric_limits<std::int32_t>::max() - 1,
         std::numeric_limits<std::int32_t>::max(),
         1000,
         {std::numeric_limits<std::int32_t>::max()}},  // rounding saturates
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max) + " by " +
                     std::to_string(c.multipleOf));
        std::set<std::int32_t> seen;
        // The rarest outcome is 10 in the first case, with a chance of 1 in 10 per draw, so 300
        // draws are practically certain to show every value.
        for (int i = 0; i < 300; ++i) {
            seen.insert(DailyRewards::QuantityOf(s.world,
                                                 entry("igc_coin", 1, c.min, c.max, c.multipleOf)));
        }
        // Comparing whole sets catches a missing value as well as one that should not occur.
        EXPECT_EQ(seen, c.outcomes);
    }
    // Without a top or a multiple the quantity is not random, and 42 comes back unchanged.
    DailyRewardProps::Currency fixed = entry("igc_coin", 1, 42);
    EXPECT_EQ(DailyRewards::QuantityOf(s.world, fixed), 42);
}

TEST(DailyRewards, BandsAreWeights) {
    std::map<std::string, int> counts;
    // A start draws only once, so every sample needs its own world. The seeds 1 to 400 are fixed,
    // which makes the counts repeatable.
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        RewardWorld s(
            [](Retention& r) {
                r.dailyReward.currency = true;
                r.dailyReward.currencyRewardPerc = 3;
                r.dailyReward.currencyRewards = {entry("igc_coin", 1, 5), entry("igc_gem", 0, 1)};
                r.dailyReward.character = true;
                r.dailyReward.characterRewardPerc = 1;
            },
            std::nullopt, kNow, seed);
        ++counts[s.reward()->rewardRelativeId];
    }
    // Currency 3 : character 1; the gem weighs 0 and never comes.
    EXPECT_EQ(counts.count("igc_gem"), 0u);
    // Weights 3 and 1 share 400 draws as 300 and 100. The standard deviation is about 8.7, so a
    // margin of 40 allows for chance but not for wrong weights.
    EXPECT_NEAR(counts["igc_coin"], 300, 40);
    EXPECT_NEAR(counts["druid"], 100, 40);
}

TEST(DailyRewards, CharacterRewardsNeedALockedCharacterAndEmptyRollsDrawNothing) {
    {
        // Every character owned: only currency rewards.
        RewardWorld s([](Retention& r) {
            coinsOnly(r);
            r.dailyReward.character = true;
            // At 1000 to 1 the character band would win almost every draw if it still counted, so
            // a currency reward shows that the band was dropped and not that the seed was lucky.
            r.dailyReward.characterRewardPerc = 1000;
            r.characterSelection.characters = {character("knight", true)};
        });
        EXPECT_EQ(s.reward()->rewardType, Reward::CURRENCY);
    }
    {
        RewardWorld s([](Retention& r) {
            r.dailyReward.character = true;
            r.dailyReward.characterRewardPerc = 1;
        });
        // The knight is already owned, which leaves the druid as the only character that can be
        // drawn.
        EXPECT_EQ(s.reward()->rewardRelativeId, "druid");
        EXPECT_TRUE(s.log().contains("druid character unlocked in daily reward"));
        DailyRewards::ClaimReward(s.world);
        EXPECT_TRUE(CharacterSelection::IsCharacterUnlocked(s.world, "druid"));
    }
    {
        // Currency rewards whose entries all weigh 0: "Null", nobody told, nothing paid.
        RewardWorld s([](Retention& r) {
            coinsOnly(r);
            // The currency band itself still weighs 1 and is chosen; it is the roll among its
            // entries that finds nothing.
            r.dailyReward.currencyRewards[0].percentage = 0;
        });
        EXPECT_TRUE(s.log().contains("Null"));
        EXPECT_EQ(s.heard, 0);
        EXPECT_FALSE(s.reward());
        // Claiming without a reward has to be harmless, as a caller need not check first.
        DailyRewards::ClaimReward(s.world);
        EXPECT_EQ(s.quantity("igc_coin"), 0);
    }
    {
        // No bands at all: the day is counted, nothing is drawn.
        RewardWorld s([](Retention&) {});
        EXPECT_FALSE(s.reward());
        EXPECT_EQ(s.g.prefs.getInt(Constants::DAILY_OPEN_COUNT), 1);
        EXPECT_EQ(s.heard, 0);
    }
}

TEST(DailyRewards, ASwitchedOffServiceSaysSo) {
    ServiceWorld s;
    // The default holder leaves daily rewards off, so the static calls below find no running
    // service.
    s.buildHolder();
    s.g.run(1);
    SceneObject& owner = s.world.createObject("Owner");
    DailyRewards::AddOnRewardReceiveListener(s.world, owner, [] {});
    EXPECT_FALSE(DailyRewards::GetReward(s.world));
    DailyRewards::ClaimReward(s.world);
    // One message from each of the three calls: adding a listener, reading the reward and claiming
    // it.
    EXPECT_EQ(s.log().count("Daily Reward is disabled in inspector!"), 3u);
}

TEST(DailyRewardsPanel, ShowsTheDayAndTheReward) {
    struct Case {
        std::function<void(Retention&)> configure;
        const char* qty;
    };
    // A currency reward shows its bare quantity, a character its name. A character without a name
    // gets a general text, whose trailing space is part of the expected string.
    const Case cases[] = {
        {coinsOnly, "50"},
        {[](Retention& r) {
             r.dailyReward.character = true;
             r.dailyReward.characterRewardPerc = 1;
         },
         "Druid Unlocked"},
        {[](Retention& r) {
             r.dailyReward.character = true;
             r.dailyReward.characterRewardPerc = 1;
             // Index 1 is the druid from the default list, which RewardWorld fills before it calls
             // this function.
             r.characterSelection.characters[1].name = "";
         },
         "New Character "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.qty);
        RewardWorld s(c.configure);
        SceneObject& object = s.world.createObject("RewardPanel", &s.canvas->transform());
        object.addComponent<RectTransform>();
        auto& panel = object.addComponent<UI::DailyRewards>();
        SceneObject& day = s.world.createObject("Day", &object.transform());
        day.addComponent<RectTransform>();
        // The text and image fields must be set before the frame below, in which the panel fills
        // them.
        panel.dayText = &day.addComponent<Text>();
        SceneObject& qty = s.world.createObject("Qty", &object.transform());
        qty.addComponent<RectTransform>();
        panel.qtyText = &qty.addComponent<Text>();
        SceneObject& image = s.world.createObject("Image", &object.transform());
        image.addComponent<RectTransform>();
        panel.rewardImage = &image.addComponent<Image>();
        s.g.run(1);
        EXPECT_EQ(panel.dayText->text, "Day 1");
        EXPECT_EQ(panel.qtyText->text, c.qty);
        Handle<SceneObject> h(&object);
        panel.Claim();
        // After Claim the panel's object is gone within one frame, which empties the handle; the
        // object must not be used after this.
        s.g.run(1);
        EXPECT_FALSE(h);
    }
}

}  // namespace
}  // namespace altar::testing
