/*
 * Tests the unlocking of collectible cards by counted actions, by direct calls and from a stored
 * list. CollectibleWorld writes that list first, then starts the service with six cards and
 * adjustable rules, and finally registers a listener that records the unlocked ids. Reported
 * actions raise a counter in the preferences, and when it reaches the current interval a card is
 * unlocked, stored and announced, and the counting starts over. The tests follow the counter, the
 * interval, the file and the recorded ids through this cycle.
 */
#include "services/collectibles/collectibles.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/storage/preference_store.h"
#include "services/constants.h"
#include "services/service_world.h"

namespace altar::testing {
namespace {

using Ids = std::vector<std::string>;

Collectible card(std::string id, bool ownedFromStart = false) {
    Collectible c;
    // The id is copied because the name on the next line is built from it as well.
    c.id = id;
    c.name = id + " card";
    c.unlocked = ownedFromStart;
    return c;
}

// Six cards, the second and the fourth owned from the start, one every three actions.
struct CollectibleWorld : ServiceWorld {
    std::filesystem::path file;
    Ids heard;  // ids the unlock listener was told

    // Both arguments take effect before the service starts: the stored text is written first, and
    // the rules are applied while the settings are being filled.
    explicit CollectibleWorld(const std::function<void(Retention::Collectibles&)>& rules = {},
                              const std::optional<std::string>& stored = std::nullopt) {
        file = Constants::path(g.data.root(), Constants::UNLOCKED_COLLECTIBLES);
        g.data.createFolder(g.data.root());
        if (stored) {
            g.data.writeText(file, *stored);
        }
        buildHolder([&](Retention& r) {
            auto& c = r.collectibles;
            c.useCollectibles = true;
            c.levelUp = c.achievementUnlock = c.challengeComplete = true;
            // Equal bounds leave one possible interval, so the default rules unlock on exactly the
            // third counted action.
            c.minInterval = c.maxInterval = 3;
            c.collectibels = {card("fox"),       card("owl", true), card("elk"),
                              card("bee", true), card("ram"),       card("yak")};
            // Applied last so that a test can override any of the defaults above, the cards
            // included.
            if (rules) {
                rules(c);
            }
        });
        // Registered after the holder is built, because it needs both the service and the holder
        // as its owner. The callback keeps a pointer to this object, so the world must stay where
        // it was constructed.
        Collectibles::AddOnCollectibleUnlockListener(
            world, *holder, [this](const std::string& id) { heard.push_back(id); });
    }
    void act(std::string_view action, int times = 1) {
        for (int i = 0; i < times; ++i) {
            Collectibles::UnlockAction(world, action);
        }
    }
    // The default of -1 tells a counter that was not stored from one that was reset to 0.
    std::int32_t count() { return g.prefs.getInt(Constants::COLLECTIBLE_COUNT, -1); }
    std::int32_t interval() { return g.prefs.getInt(Constants::COLLECTIBLE_INTERVAL, -1); }
    std::string fileText() { return g.data.readText(file).value_or("<none>"); }
    Ids unlocked() { return Collectibles::GetUnlockedCollectibles(world); }
};

TEST(Collectibles, AFirstStartStoresTheCardsOwnedFromTheStart) {
    CollectibleWorld s;
    EXPECT_EQ(s.fileText(), "[\"owl\",\"bee\"]\n");
    EXPECT_EQ(s.unlocked(), (Ids{"owl", "bee"}));
    EXPECT_EQ(Collectibles::GetLockedCollectibles(s.world), (Ids{"fox", "elk", "ram", "yak"}));
    const auto all = Collectibles::GetAllCollectibles(s.world);
    ASSERT_EQ(all.size(), 6u);
    // The index is the card's place in the full list, counted from 0 and regardless of ownership:
    // "bee" is the fourth card and has 3.
    EXPECT_EQ(all[3].index, 3);
    EXPECT_TRUE(all[3].unlocked);
    EXPECT_FALSE(all[2].unlocked);
    EXPECT_EQ(Collectibles::GetCollectible(s.world, "elk")->index, 2);
    EXPECT_FALSE(Collectibles::GetCollectible(s.world, "gnu"));
    EXPECT_TRUE(s.log().contains(LogLevel::Error, "Key Not Found!"));
}

TEST(Collectibles, EveryThirdActionUnlocksTheNextCardInListOrder) {
    CollectibleWorld s;
    // Two of three actions leave the count at 2 and unlock nothing. The next one reaches 3,
    // unlocks "fox" and sets the count back to 0.
    s.act("daily_challenge", 2);
    EXPECT_EQ(s.count(), 2);
    EXPECT_EQ(s.interval(), 3);
    EXPECT_TRUE(s.heard.empty());
    s.act("daily_challenge");
    EXPECT_EQ(s.heard, Ids{"fox"});
    EXPECT_TRUE(s.log().contains("Collectible Unlocked: fox"));
    EXPECT_EQ(s.count(), 0);
    EXPECT_EQ(s.interval(), 3);
    // Six actions make two unlocks. After "fox" the owned "owl" is passed over for "elk", then the
    // owned "bee" for "ram".
    s.act("level_up", 6);  // owned cards are passed over
    EXPECT_EQ(s.heard, (Ids{"fox", "elk", "ram"}));
    // The file lists the cards owned from the start first, then the others in the order in which
    // they were unlocked.
    EXPECT_EQ(s.fileText(), "[\"owl\",\"bee\",\"fox\",\"elk\",\"ram\"]\n");
    EXPECT_TRUE(Collectibles::GetCollectible(s.world, "ram")->unlocked);
    // Three more actions unlock "yak", the last locked card.
    s.act("achievement_unlock", 3);
    EXPECT_EQ(Collectibles::GetLockedCollectibles(s.world), Ids{});
    // Once all are owned nothing is counted any more.
    s.act("anything");
    EXPECT_TRUE(s.log().contains("All Collectibles Unlocked!"));
    // The extra action left the counter at 0, where it would otherwise have become 1.
    EXPECT_EQ(s.count(), 0);
}

// Each of the three named actions depends on its own switch alone. With that switch off, the
// action is ignored even when the other two are on.
TEST(Collectibles, TheSwitchesOnlyGateTheirOwnActions) {
    struct Case {
        const char* action;
        bool levelUp, achievementUnlock, challengeComplete;
        bool counts;
    };
    const Case cases[] = {
        {"level_up", false, true, true, false},
        {"achievement_unlock", true, false, true, false},
        {"daily_challenge", true, true, false, false},
        {"level_up", true, false, false, true},
        {"jump", false, false, false, true},  // any other action always counts
        {"", false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        CollectibleWorld s([&](Retention::Collectibles& r) {
            r.levelUp = c.levelUp;
            r.achievementUnlock = c.achievementUnlock;
            r.challengeComplete = c.challengeComplete;
        });
        s.act(c.action);
        // A counted action stores 1. An ignored one writes nothing, so the default of -1 comes
        // back.
        EXPECT_EQ(s.count(), c.counts ? 1 : -1);
    }
}

TEST(Collectibles, RandomIntervalsStayWithinTheirBoundsAndAreDrawnAfterEachUnlock) {
    CollectibleWorld s([](Retention::Collectibles& r) {
        r.random = true;
        r.minInterval = 2;
        r.maxInterval = 4;
        r.collectibels.clear();
        // Sixty cards are more than the forty unlocks below use up, so the loop cannot run out of
        // locked cards.
        for (int i = 0; i < 60; ++i) {
            r.collectibels.push_back(card("c" + std::to_string(i)));
        }
    });
    std::set<std::int32_t> seen;
    for (int unlock = 0; unlock < 40; ++unlock) {
        // The interval is read after the first action of a round, so that action is already
        // counted. For an interval of 3, the 3 - 1 = 2 actions sent below complete the round.
        s.act("x");
        const std::int32_t interval = s.interval();
        seen.insert(interval);
        ASSERT_GE(interval, 2);
        ASSERT_LE(interval, 4);
        const std::size_t before = s.heard.size();
        s.act("x", interval - 1);
        // Exactly one more card: an unlock that came early or late would change this number.
        ASSERT_EQ(s.heard.size(), before + 1) << "the " << interval << "th action unlocks";
    }
    // Both bounds belong to the range, so 2 and 4 must each have come up along with 3.
    EXPECT_EQ(seen, (std::set<std::int32_t>{2, 3, 4}));
}

// An interval of 1 unlocks a card with each action, so four actions use up the four locked cards.
// The order is random and therefore compared as a set, while the size check rules out a card
// announced twice.
TEST(Collectibles, RandomSequenceUnlocksEveryLockedCardOnce) {
    CollectibleWorld s([](Retention::Collectibles& r) {
        r.unlockSequence = Collectibles::RANDOM_SEQ;
        r.minInterval = r.maxInterval = 1;
    });
    s.act("x", 4);
    EXPECT_EQ(std::set<std::string>(s.heard.begin(), s.heard.end()),
              (std::set<std::string>{"fox", "elk", "ram", "yak"}));
    EXPECT_EQ(s.heard.size(), 4u);
}

TEST(Collectibles, OddIntervalSettingsAndStoredCountsStaySane) {
    {
        // Bounds the wrong way round give the lower one.
        CollectibleWorld s([](Retention::Collectibles& r) {
            r.random = true;
            r.minInterval = 2;
            r.maxInterval = -5;
        });
        s.act("x");
        EXPECT_EQ(s.interval(), 2);
    }
    {
        // An interval of 0 is drawn afresh: minInterval 0 unlocks on every action.
        CollectibleWorld s([](Retention::Collectibles& r) { r.minInterval = r.maxInterval = 0; });
        s.act("x", 2);
        EXPECT_EQ(s.heard, (Ids{"fox", "elk"}));
    }
    {
        // A counter at the top of the range does not wrap into a negative one.
        CollectibleWorld s;
        // Count and interval both stand at the largest 32-bit value. Adding one to the count would
        // overflow, yet the action must still see the interval as reached, unlock "fox" and reset
        // the count to 0.
        s.g.prefs.setInt(Constants::COLLECTIBLE_COUNT, std::numeric_limits<std::int32_t>::max());
        s.g.prefs.setInt(Constants::COLLECTIBLE_INTERVAL, std::numeric_limits<std::int32_t>::max());
        s.act("x");
        EXPECT_EQ(s.heard, Ids{"fox"});
        EXPECT_EQ(s.count(), 0);
    }
    {
        CollectibleWorld s([](Retention::Collectibles& r) {
            r.random = true;
            // A range at the very top: drawing from it must not compute a bound beyond the largest
            // 32-bit value, which would turn negative and fail the check below.
            r.minInterval = std::numeric_limits<std::int32_t>::max() - 1;
            r.maxInterval = std::numeric_limits<std::int32_t>::max();
        });
        s.act("x");
        EXPECT_GE(s.interval(), std::numeric_limits<std::int32_t>::max() - 1);
    }
}

// A direct unlock goes by id, without regard to the counter or the list order, so "yak" can come
// first. Refused calls must not reach the listener.
TEST(Collectibles, DirectUnlocksRefuseUnknownAndOwnedCards) {
    CollectibleWorld s;
    Collectibles::UnlockCollectible(s.world, "gnu");
    EXPECT_TRUE(s.log().contains(LogLevel::Error, "Key Not Found!"));
    Collectibles::UnlockCollectible(s.world, "owl");
    EXPECT_TRUE(s.log().contains(LogLevel::Info, "Already Unlocked!"));
    EXPECT_TRUE(s.heard.empty());
    Collectibles::UnlockCollectible(s.world, "yak");
    EXPECT_EQ(s.heard, Ids{"yak"});
    EXPECT_EQ(Collectibles::GetLockedCollectibles(s.world), (Ids{"fox", "elk", "ram"}));
}

TEST(Collectibles, TheStoredListDecidesAndABrokenOneIsKept) {
    {
        CollectibleWorld s({}, "[\"yak\"]\n");
        EXPECT_EQ(s.unlocked(), Ids{"yak"});
        // "owl" is marked as owned in the settings, but the stored list does not name it, so it
        // starts locked.
        EXPECT_FALSE(Collectibles::GetCollectible(s.world, "owl")->unlocked);
        EXPECT_EQ(Collectibles::GetLockedCollectibles(s.world),
                  (Ids{"fox", "owl", "elk", "bee", "ram"}));
    }
    {
        CollectibleWorld s({}, "[\"yak\"");
        // An unreadable list falls back to the cards owned from the start, and the damaged text is
        // kept in a copy before a new list takes its place.
        EXPECT_EQ(s.unlocked(), (Ids{"owl", "bee"}));
        EXPECT_EQ(s.g.data.readText(s.file.string() + ".broken").value_or("<none>"), "[\"yak\"");
    }
}

TEST(Collectibles, ListenersDieWithTheirOwner) {
    CollectibleWorld s;
    SceneObject& panel = s.world.createObject("Panel");
    int calls = 0;
    Collectibles::AddOnCollectibleUnlockListener(s.world, panel,
                                                 [&](const std::string&) { ++calls; });
    Collectibles::UnlockCollectible(s.world, "fox");
    // From here on the panel's listener must be gone. The "elk" unlock reaches just the one owned
    // by the holder, so "calls" stays at 1 while "heard" gains a second id.
    s.world.destroyNow(panel);
    Collectibles::UnlockCollectible(s.world, "elk");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s.heard, (Ids{"fox", "elk"}));
}

TEST(Collectibles, ASwitchedOffServiceAnswersEveryCallWithItsError) {
    CollectibleWorld s([](Retention::Collectibles& r) { r.useCollectibles = false; });
    s.act("x");
    Collectibles::UnlockCollectible(s.world, "fox");
    EXPECT_TRUE(Collectibles::GetAllCollectibles(s.world).empty());
    EXPECT_TRUE(Collectibles::GetLockedCollectibles(s.world).empty());
    EXPECT_TRUE(Collectibles::GetUnlockedCollectibles(s.world).empty());
    EXPECT_FALSE(Collectibles::GetCollectible(s.world, "fox"));
    // Six calls are made in this test, and the seventh error comes from the constructor, which
    // tries to register its listener on the switched-off service.
    EXPECT_EQ(s.log().count("Collectibles is not available in inspector!"), 7u);
    // Neither the counter nor the file was created, so the refused calls left no stored trace.
    EXPECT_EQ(s.count(), -1);
    EXPECT_FALSE(s.g.data.exists(s.file));
}

}  // namespace
}  // namespace altar::testing
