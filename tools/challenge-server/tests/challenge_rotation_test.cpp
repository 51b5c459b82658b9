/*
 * Checks the daily rotation, the pool parser, the JSON form of a set and the local second count.
 * The rotation tests pass each time to setAt themselves, so no real clock is involved, and fixed
 * seeds make their draws repeatable. Pools are built from numbered entries that can be compared by
 * value with what comes back. The parser tests compare the logged text, and the second count test
 * changes the process's time zone for the length of a scope.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "challenge_rotation.h"
#include "sample_pool.h"
#include "second_count.h"

namespace altar {
namespace {

// Amounts are strings because the parser refuses JSON numbers there. For n = 7 the entry has id
// c7, maxProgress "8" and rewardAmount "70".
Json challenge(int n) {
    return Json{{"challengeId", "c" + std::to_string(n)},
                {"name", "Challenge " + std::to_string(n)},
                {"actionId", "craft_item"},
                {"maxProgress", std::to_string(n + 1)},
                {"rewardId", "igc_coin"},
                {"rewardAmount", std::to_string(10 * n)}};
}

std::vector<Json> pool(int size) {
    std::vector<Json> entries;
    for (int i = 0; i < size; ++i) {
        entries.push_back(challenge(i));
    }
    return entries;
}

// Collapses duplicates and drops the draw order, so a result of size 3 proves three different
// entries.
std::set<std::string> ids(const ChallengeSet& set) {
    std::set<std::string> result;
    for (const auto& c : set.challenges) {
        result.insert(c["challengeId"].get<std::string>());
    }
    return result;
}

class ChallengeRotationTest : public ::testing::Test {
  protected:
    // Silences the console only; the tests can still search the lines the log has captured.
    ChallengeRotationTest() { log.setConsole(false); }
    Log log;
};

TEST_F(ChallengeRotationTest, FirstSetStartsNowWithThreeDistinctPoolEntries) {
    const auto entries = pool(8);
    // No epoch is given, so the first day starts at the moment of the first request.
    ChallengeRotation rotation(log, entries, 1);
    bool renewed = false;
    const auto set = rotation.setAt(kStart, &renewed);
    ASSERT_TRUE(set.has_value());
    EXPECT_TRUE(renewed);
    EXPECT_EQ(set->startDate, kStart);
    ASSERT_EQ(set->challenges.size(), 3u);
    EXPECT_EQ(ids(*set).size(), 3u);
    for (const auto& c : set->challenges) {
        // Compares whole entries, so a draw that altered a field would fail too.
        EXPECT_NE(std::find(entries.begin(), entries.end(), c), entries.end()) << dumpJson(c);
    }
}

// The daily rule as a calendar: each row asks at `now` and expects the set's start then.
TEST_F(ChallengeRotationTest, SetsRenewOnceADayAndCatchUpOneDayPerRenewal) {
    ChallengeRotation rotation(log, pool(8), 2);
    // The rows share one rotation and depend on their order. From a start of kStart + 1 day,
    // asking at day 6 moves the start only to day 2; four more calls at the same time bring it to
    // day 6, and the next one changes nothing.
    struct Step {
        std::int64_t now;
        std::int64_t start;
        bool renewed;
    };
    const Step steps[] = {
        {kStart, kStart, true},                // first start
        {kStart + 10 * 3600, kStart, false},   // 10 hours later: same set
        {kStart + kDay - 1, kStart, false},    // last second of the day
        {kStart - 3600, kStart, false},        // clock set back: still the same
        {kStart + kDay, kStart + kDay, true},  // exactly one day: start moves by a day
        {kStart + kDay + 5, kStart + kDay, false},
        {kStart + 6 * kDay, kStart + 2 * kDay, true},  // five days away: only one day further
        {kStart + 6 * kDay, kStart + 3 * kDay, true},  // every later request catches up a day
        {kStart + 6 * kDay, kStart + 4 * kDay, true},
        {kStart + 6 * kDay, kStart + 5 * kDay, true},
        {kStart + 6 * kDay, kStart + 6 * kDay, true},
        {kStart + 6 * kDay, kStart + 6 * kDay, false},  // caught up
    };
    std::optional<ChallengeSet> previous;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        bool renewed = false;
        const auto set = rotation.setAt(steps[i].now, &renewed);
        ASSERT_TRUE(set.has_value()) << "step " << i;
        EXPECT_EQ(set->startDate, steps[i].start) << "step " << i;
        EXPECT_EQ(renewed, steps[i].renewed) << "step " << i;
        // The first row must expect a renewal, since previous is still empty then and is
        // dereferenced here.
        if (!steps[i].renewed) {
            EXPECT_EQ(set->challenges, previous->challenges) << "step " << i;
        }
        previous = set;
    }
}

TEST_F(ChallengeRotationTest, RestoredSetIsServedUntilItsDayEnds) {
    ChallengeRotation rotation(log, pool(8), 3);
    // The start and the order of the entries are chosen by hand, so the comparison below can only
    // succeed if the kept set itself is served.
    const ChallengeSet kept{kStart, {challenge(7), challenge(6), challenge(5)}};
    rotation.restore(kept);
    EXPECT_EQ(rotation.setAt(kStart + 100)->challenges, kept.challenges);
    // The day is half open: exactly one day after the start already belongs to the next set.
    const auto next = rotation.setAt(kStart + kDay);
    EXPECT_EQ(next->startDate, kStart + kDay);
}

TEST_F(ChallengeRotationTest, PoolOfExactlyThreeYieldsThoseThreeInRandomOrder) {
    // Keeps each order as a list, since ids() would make all of them look the same.
    std::set<std::vector<std::string>> orders;
    for (std::uint64_t seed = 0; seed < 30; ++seed) {
        ChallengeRotation rotation(log, pool(3), seed);
        const auto set = rotation.setAt(kStart);
        ASSERT_TRUE(set.has_value());
        EXPECT_EQ(ids(*set), (std::set<std::string>{"c0", "c1", "c2"}));
        std::vector<std::string> order;
        for (const auto& c : set->challenges) {
            order.push_back(c["challengeId"].get<std::string>());
        }
        orders.insert(order);
    }
    EXPECT_GT(orders.size(), 3u);  // of the 6 orders, 30 seeds show most
}

TEST_F(ChallengeRotationTest, DrawsAreUniformOverThePool) {
    ChallengeRotation rotation(log, pool(8), 4);
    std::map<std::string, int> counts;
    const int days = 4000;
    for (int day = 0; day < days; ++day) {
        // Each pass asks exactly one day after the last, so each one renews and counts one fresh
        // draw of three.
        for (const auto& id : ids(*rotation.setAt(kStart + day * kDay))) {
            ++counts[id];
        }
    }
    ASSERT_EQ(counts.size(), 8u);
    const double expected = days * 3.0 / 8.0;  // 1500
    for (const auto& [id, count] : counts) {
        // The tolerance of 10% allows 1350 to 1650. With independent draws the standard deviation
        // is about 31, so the margin is nearly five of them.
        EXPECT_NEAR(count, expected, expected * 0.1) << id;
    }
}

TEST_F(ChallengeRotationTest, PoolTooSmallKeepsTheOldSetAndSaysSo) {
    // The pool goes straight to the constructor without passing the parser, so the rotation has to
    // notice the shortage itself.
    ChallengeRotation empty(log, pool(2), 5);
    EXPECT_FALSE(empty.setAt(kStart).has_value());
    EXPECT_TRUE(log.contains(LogLevel::Error, "Challenges must be more than 3"));

    ChallengeRotation small(log, pool(2), 5);
    const ChallengeSet kept{kStart, {challenge(7), challenge(6), challenge(5)}};
    small.restore(kept);
    // Starts as true so that the check below proves setAt writes false when no renewal happens.
    bool renewed = true;
    // Two days on, a renewal is due but cannot be drawn; the old set stays with its old start
    // instead of being lost.
    const auto set = small.setAt(kStart + 2 * kDay, &renewed);
    ASSERT_TRUE(set.has_value());
    EXPECT_FALSE(renewed);
    EXPECT_EQ(set->startDate, kStart);
    EXPECT_EQ(set->challenges, kept.challenges);
}

TEST(ChallengePool, ShippedPoolIsValid) {
    Log log;
    std::ifstream in(CHALLENGE_POOL_FILE);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto entries = parseChallengePool(text, "pool.json", 3, log);
    ASSERT_TRUE(entries.has_value());
    EXPECT_GE(entries->size(), 6u);
    std::set<std::string> actions;
    for (const auto& c : *entries) {
        EXPECT_EQ(c["rewardId"], "igc_coin");
        actions.insert(c["actionId"].get<std::string>());
    }
    // Equality works both ways: each of the three actions must occur in the pool, and no other
    // may.
    EXPECT_EQ(actions, (std::set<std::string>{"craft_item", "place_object", "win_level"}));
}

TEST(ChallengePool, FaultsNameThePoolTheChallengeAndTheField) {
    const std::string good = dumpJson(challenge(1));
    // Two good entries come first, so the extra one has index 2 and the count reaches the minimum
    // of 3; its own fault is then the only one to report. The good entries share an id, which the
    // parser accepts.
    const auto with = [&](const std::string& extra) {
        return "{\"challenges\": [" + good + "," + good + "," + extra + "]}";
    };
    Json numeric = challenge(2);
    numeric["maxProgress"] = 5;
    Json missing = challenge(2);
    missing.erase("rewardId");
    Json badProgress = challenge(2);
    badProgress["maxProgress"] = "five";
    Json badAmount = challenge(2);
    badAmount["rewardAmount"] = "1.5";
    // maxProgress may have a fraction, unlike rewardAmount, so this entry is the accepted case.
    Json fractional = challenge(2);
    fractional["maxProgress"] = "2.5";

    struct Case {
        std::string text;
        std::string error;  // empty: accepted
    };
    // The first text is 16 characters long, so the parse error is placed at column 17, just past
    // its end.
    const Case cases[] = {
        {"{\"challenges\": [", "parse error at line 1, column 17: syntax error"},
        {"[]", "needs an object whose member \"challenges\" is an array"},
        {"{\"challenges\": {}}", "needs an object whose member \"challenges\" is an array"},
        {with("7"), "challenge 2 is a number, not an object"},
        {with(dumpJson(numeric)), "challenge 2 field \"maxProgress\" is a number, not a string"},
        {with(dumpJson(missing)), "challenge 2 lacks the field \"rewardId\""},
        {with(dumpJson(badProgress)),
         "challenge 2 field \"maxProgress\" is \"five\", not a decimal number"},
        {with(dumpJson(badAmount)),
         "challenge 2 field \"rewardAmount\" is \"1.5\", not a decimal integer"},
        {"{\"challenges\": [" + good + "," + good + "]}",
         "holds 2 challenges; at least 3 are needed"},
        {with(dumpJson(fractional)), ""},
    };
    for (const auto& c : cases) {
        // A new log for each case, so the count of captured lines covers that case alone.
        Log log;
        log.setConsole(false);
        const auto entries = parseChallengePool(c.text, "pool.json", 3, log);
        EXPECT_EQ(entries.has_value(), c.error.empty()) << c.text;
        if (!c.error.empty()) {
            ASSERT_EQ(log.captured().size(), 1u) << c.text;
            // rfind with position 0 matches only at the start, so the message may go on after the
            // expected text.
            EXPECT_EQ(log.captured()[0].text.rfind("Pool 'pool.json': " + c.error, 0), 0u)
                << log.captured()[0].text;
        }
    }
}

TEST(ChallengeSetJson, RoundTripsAndRefusesOtherShapes) {
    const ChallengeSet set{kStart, {challenge(1), challenge(2), challenge(3)}};
    const Json value = challengeSetToJson(set);
    // In alphabetical order "challenges" would come first, so this also shows that the object
    // keeps insertion order.
    EXPECT_EQ(value.begin().key(), "startDate");  // start second first, as a string
    EXPECT_EQ(value["startDate"], std::to_string(kStart));
    std::string error;
    const auto back = challengeSetFromJson(value, error);
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_EQ(back->startDate, kStart);
    EXPECT_EQ(back->challenges, set.challenges);

    // Each faulty copy differs from the valid value in one member, so the error text can only come
    // from that member.
    Json numberStart = value;
    numberStart["startDate"] = kStart;
    EXPECT_FALSE(challengeSetFromJson(numberStart, error));
    EXPECT_EQ(error, "member \"startDate\" is a number, not a string");
    Json textStart = value;
    textStart["startDate"] = "soon";
    EXPECT_FALSE(challengeSetFromJson(textStart, error));
    EXPECT_EQ(error, "member \"startDate\" is \"soon\", not a decimal integer");
    Json noList = value;
    noList.erase("challenges");
    EXPECT_FALSE(challengeSetFromJson(noList, error));
    EXPECT_EQ(error, "member \"challenges\" is missing or not an array");
}

// Runs with the local time zone set to a POSIX rule (no zone database needed).
class LocalZone {
  public:
    // The variable belongs to the whole process, so no other thread may depend on the time zone
    // while this object lives.
    explicit LocalZone(const char* rule) {
        if (const char* old = std::getenv("TZ")) {
            // Copied to a string, because the pointer from getenv may become invalid once setenv
            // runs.
            saved_ = old;
        }
        ::setenv("TZ", rule, 1);
        ::tzset();
    }
    // Tells an unset variable from a set one and restores either; tzset then makes the C library
    // take up the change.
    ~LocalZone() {
        if (saved_) {
            ::setenv("TZ", saved_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

  private:
    // Empty when TZ was not set before.
    std::optional<std::string> saved_;
};

TEST(SecondCount, CountsLocalSecondsSinceYearOne) {
    // 2024-01-01 00:00:00 UTC; its tick count since year 1 is 638,396,640,000,000,000.
    const auto newYear = std::chrono::system_clock::from_time_t(1'704'067'200);
    {
        LocalZone zone("UTC0");
        EXPECT_EQ(localSecondCount(newYear), 63'839'664'000);
        // A part of a second is dropped, not rounded: 999 ms later the count is the same.
        EXPECT_EQ(localSecondCount(newYear + std::chrono::milliseconds(999)), 63'839'664'000);
    }
    {
        // POSIX rules state what must be added to local time to reach UTC, so the minus sign means
        // ahead of it.
        LocalZone zone("JST-9");  // nine hours ahead of UTC
        EXPECT_EQ(localSecondCount(newYear), 63'839'664'000 + 9 * 3600);
    }
}

}  // namespace
}  // namespace altar
