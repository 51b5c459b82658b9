/*
 * Drives the daily challenge service from its start through play, and compares what it holds in
 * memory with what it stores and logs. A test first edits a setup (clock, pool, server text,
 * stored list) and then builds a ChallengeWorld from it, because the service starts during that
 * construction and reads those values then. After that the calls go through static functions that
 * take the world, while the slots, the stored file, the coins, the log and the recorded listener
 * calls show the outcome. Progress on an action can complete a challenge, pay its reward and let a
 * waiting challenge into the slot.
 */
#include "services/challenges/daily_challenges.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "services/challenges/challenge_world.h"

namespace altar::testing {
namespace {

using Ids = std::vector<std::string>;

TEST(DailyChallenges, AFirstRunFillsTodaysListFromTheSimulatedServer) {
    ChallengeWorld s;
    // A fatal check, since the lines below read the slots and would have nothing to read without a
    // list.
    ASSERT_TRUE(s.service().todaysChallenges);
    ASSERT_EQ(s.slots().size(), 3u);
    const Ids slotIds = s.slotIds();
    std::set<std::string> ids(slotIds.begin(), slotIds.end());
    EXPECT_EQ(ids.size(), 3u);  // three distinct pool entries
    for (const auto& c : s.slots()) {
        EXPECT_EQ(c.startDate, kToday);
        EXPECT_EQ(c.progress, 0);
        EXPECT_FALSE(c.completed || c.skipped);
    }
    // Saved with the ten keys in order, and the server's file starts with its start second.
    EXPECT_EQ(s.stored().challenges, s.slots());
    // The stored text is compared raw rather than parsed, because the order of the keys matters
    // here and a parsed object would hide it.
    const std::string today = s.file(Constants::TODAYS_CHALLENGE_PATH);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // "begins with". The failed text is printed for diagnosis.
    EXPECT_EQ(today.rfind("{\"challenges\":[{\"name\":", 0), 0u) << today;
    EXPECT_NE(today.find("\"progress\":0,\"maxProgress\":"), std::string::npos);
    // The start date is a bare number in this file, while the server's file below holds it as
    // quoted text. The two formats are not interchangeable.
    EXPECT_NE(today.find("\"completed\":false,\"skipped\":false,\"startDate\":63900000000,"
                         "\"rewardId\":\"igc_coin\",\"rewardAmount\":10}"),
              std::string::npos);
    EXPECT_EQ(
        s.file(Constants::SIM_SERVER_CHALLENGE_PATH).rfind("{\"startDate\":\"63900000000\"", 0),
        0u);
    // The start told the fetch listener exactly once, and with the same list that ended up in the
    // slots.
    ASSERT_EQ(s.fetched.size(), 1u);
    EXPECT_EQ(s.fetched[0].challenges, s.slots());
}

// Follows three challenges, two of them sharing one action, until all are complete. The order of
// the calls matters, since each check builds on the progress and the coins left by the previous
// one.
TEST(DailyChallenges, ActionsCompleteOnTheTargetAndPayOnce) {
    auto setup = ChallengeWorld::defaults();
    // A server set dated today but without entries offers nothing to place, so the three stored
    // challenges below keep their slots.
    setup.server = setText(kToday, {});
    setup.today = todayText({challenge("a", "craft", 5, kToday), challenge("b", "place", 2, kToday),
                             challenge("c", "craft", 2, kToday)});
    ChallengeWorld s(setup);
    std::vector<std::pair<std::string, std::int32_t>> done;
    DailyChallenges::AddOnChallengeActionDoneListener(
        s.world, *s.holder,
        [&](const DailyChallenge& c, std::int32_t i) { done.emplace_back(c.challengeId, i); });
    // Both "craft" challenges advance, each with its own slot.
    DailyChallenges::Action(s.world, "craft", 1);
    // The listener gets the slot's own index, not a running number of matches: slot 1 waits for
    // "place" and is passed over, so "c" reports 2. The extra parentheses keep the macro from
    // splitting its arguments at the commas inside the braces.
    EXPECT_EQ(done, (std::vector<std::pair<std::string, std::int32_t>>{{"a", 0}, {"c", 2}}));
    // This brings "c" to 1 + 1 = 2 of 2, which completes it and pays 10, while "a" stands at 2 of
    // 5.
    DailyChallenges::Action(s.world, "craft", 1);
    EXPECT_TRUE(s.slots()[2].completed);
    EXPECT_EQ(s.quantity("igc_coin"), 10);
    EXPECT_TRUE(s.log().contains("craft Challenge Completed"));
    EXPECT_EQ(s.g.prefs.getInt(Constants::COLLECTIBLE_COUNT), 1);  // one collectible action
    // "a" goes from 2 to 2 + 3 = 5 of 5 and pays the second 10. "c" matches the action too, but is
    // complete and must not pay again.
    DailyChallenges::Action(s.world, "craft", 3);
    EXPECT_TRUE(s.slots()[0].completed);
    EXPECT_EQ(s.quantity("igc_coin"), 20);
    EXPECT_TRUE(s.log().contains("craft Already Completed"));
    // Both "craft" challenges are complete now, so one more action changes neither the coins nor
    // the progress, which stays at its maximum of 5.
    DailyChallenges::Action(s.world, "craft", 1);
    EXPECT_EQ(s.quantity("igc_coin"), 20);
    EXPECT_FLOAT_EQ(s.slots()[0].progress, 5);
    // "b" is still open, so the closing message must not be in the log yet. This check has to come
    // before the "place" action, because the log keeps what was written.
    EXPECT_FALSE(s.log().contains("All today's challenges complete"));
    DailyChallenges::Action(s.world, "place", 2);
    EXPECT_TRUE(s.log().contains("All today's challenges complete"));
    EXPECT_EQ(s.stored().challenges, s.slots());  // saved after every action

    // An action that no slot waits for ends in a warning and does not touch the list.
    DailyChallenges::Action(s.world, "jump", 1);
    EXPECT_TRUE(s.log().contains(LogLevel::Warning, "No Action Id found!"));
}

// A skip marks a challenge without closing it: it costs nothing, pays nothing, and the challenge
// can still be completed for its reward.
TEST(DailyChallenges, SkippingIsFreeAndASkippedChallengeStillCountsAndPays) {
    auto setup = ChallengeWorld::defaults();
    setup.server = setText(kToday, {});
    setup.today = todayText({challenge("a", "craft", 2, kToday), challenge("b", "place", 1, kToday),
                             challenge("c", "win", 1, kToday)});
    ChallengeWorld s(setup);
    std::vector<std::int32_t> skips;
    DailyChallenges::AddOnChallengeSkipListener(
        s.world, *s.holder, [&](const DailyChallenge&, std::int32_t i) { skips.push_back(i); });
    // Skipping looks for the challenge's own id, whereas an action looks for the action id, which
    // several challenges may share.
    DailyChallenges::SkipChallenge(s.world, "a");
    EXPECT_TRUE(s.slots()[0].skipped);
    EXPECT_EQ(skips, std::vector<std::int32_t>{0});
    EXPECT_TRUE(s.log().contains("a Skipped Challenge"));
    EXPECT_TRUE(s.stored().challenges[0].skipped);
    // With no coins and no collectible action after the skip, the amounts checked further down can
    // come only from completing the challenge.
    EXPECT_EQ(s.quantity("igc_coin"), 0);
    EXPECT_EQ(s.g.prefs.getInt(Constants::COLLECTIBLE_COUNT), 0);
    // A second skip is refused with a warning. That the listener stays silent is checked by the
    // count at the end of the test.
    DailyChallenges::SkipChallenge(s.world, "a");
    EXPECT_TRUE(s.log().contains(LogLevel::Warning, "a Challenge aready skipped"));
    // Reaches 2 of 2 on the skipped challenge, so it completes and pays 10 like an unskipped one.
    DailyChallenges::Action(s.world, "craft", 2);
    EXPECT_TRUE(s.slots()[0].completed);
    EXPECT_EQ(s.quantity("igc_coin"), 10);
    // "a" is both skipped and completed by now, and the answer names the completion, so that state
    // takes precedence over the earlier skip.
    DailyChallenges::SkipChallenge(s.world, "a");
    EXPECT_TRUE(
        s.log().contains(LogLevel::Warning, "a Challenge already completed! Can't skip now"));
    DailyChallenges::SkipChallenge(s.world, "zzz");
    EXPECT_TRUE(s.log().contains(LogLevel::Warning, "No ChallengeId Id found!"));
    // Three of the four calls were refused (skipped before, completed, unknown id), so the
    // listener heard just the first.
    EXPECT_EQ(skips.size(), 1u);
}

// The day after: two of three slots finished. They take the first two new challenges, the
// unfinished one stays, and the third new one moves in the moment that one is finished.
TEST(DailyChallenges, ANewSetFillsOnlyFinishedSlots) {
    auto setup = ChallengeWorld::defaults();
    // One full day after the stored set began, the simulated server is due to renew it, so the
    // start draws a new set from the pool.
    setup.now = kToday + kDay;
    setup.server =
        setText(kToday, {poolChallenge("a", "craft", "1"), poolChallenge("b", "place", "1"),
                         poolChallenge("c", "win", "3")});
    // With exactly three entries in the pool the new set must be x, y and z, but the test does not
    // assume which of them has to wait.
    setup.pool = {poolChallenge("x", "x", "1"), poolChallenge("y", "y", "1"),
                  poolChallenge("z", "z", "1")};
    // The last two flags are completed and skipped. "a" and "b" each carry one of them and so
    // count as finished, while "c" is at 0 of 3 and holds its slot.
    setup.today = todayText({challenge("a", "craft", 1, kToday, true),
                             challenge("b", "place", 1, kToday, false, true),
                             challenge("c", "win", 3, kToday)});
    ChallengeWorld s(setup);
    const Ids slots = s.slotIds();
    EXPECT_EQ(slots[2], "c");
    EXPECT_EQ(s.pendingIds().size(), 1u);
    // The replaced slot carries the new set's date and starts from zero, with nothing left over
    // from the completed "a".
    EXPECT_EQ(s.slots()[0].startDate, kToday + kDay);
    EXPECT_EQ(s.slots()[0].progress, 0);
    EXPECT_FALSE(s.slots()[0].completed);
    EXPECT_TRUE(s.log().contains("Completed 0"));
    EXPECT_TRUE(s.log().contains("Completed 1"));
    EXPECT_EQ(s.stored().challenges, s.slots());
    EXPECT_TRUE(s.arrived.empty());  // the fetch listeners redraw
    ASSERT_EQ(s.fetched.size(), 1u);
    EXPECT_EQ(s.fetched[0].challenges, s.slots());

    // Must be read before the action, because placing the challenge empties the pending list.
    const std::string waiting = s.pendingIds()[0];
    // Takes "c" from 0 to 3 of 3. The same call pays its 10 coins and hands slot 2 to the waiting
    // challenge, which the arrival listener then reports with that index.
    DailyChallenges::Action(s.world, "win", 3);
    EXPECT_EQ(s.slotIds()[2], waiting);
    EXPECT_TRUE(s.log().contains("New tasks on server"));
    EXPECT_EQ((s.arrived), (std::vector<std::pair<std::string, std::int32_t>>{{waiting, 2}}));
    EXPECT_EQ(s.quantity("igc_coin"), 10);
    EXPECT_TRUE(s.pendingIds().empty());
    EXPECT_EQ(s.stored().challenges, s.slots());
}

TEST(DailyChallenges, ASetNoNewerThanAFinishedChallengeDoesNotReplaceIt) {
    auto setup = ChallengeWorld::defaults();
    // Ten hours is less than a day, so the server keeps serving its stored set and draws nothing
    // new.
    setup.now = kToday + 10 * 3600;
    setup.server =
        setText(kToday, {poolChallenge("a", "craft", "1"), poolChallenge("b", "place", "1"),
                         poolChallenge("c", "win", "1")});
    setup.today = todayText({challenge("a", "craft", 1, kToday, true),
                             challenge("b", "place", 1, kToday), challenge("c", "win", 1, kToday)});
    ChallengeWorld s(setup);
    // Ten hours later the same set is served; every challenge of it is placed already.
    EXPECT_EQ(s.slotIds(), (Ids{"a", "b", "c"}));
    EXPECT_TRUE(s.slots()[0].completed);
    EXPECT_TRUE(s.log().contains(LogLevel::Warning, "No Challenges on Server!"));
    // A set that is there but not newer leaves finished slots alone too.
    s.service().serverChallanges = DC{{challenge("n", "n", 1, kToday)}};
    // Completing "b" triggers the same refill as in the test above. "n" starts at kToday, exactly
    // like the finished "a" and "b", and an equal date is not newer, so all three slots stay.
    DailyChallenges::Action(s.world, "place", 1);
    EXPECT_EQ(s.slotIds(), (Ids{"a", "b", "c"}));
}

// Checks when the stored server set is replaced, and that the new start date moves on from the old
// one instead of jumping to the current time.
TEST(DailyChallenges, TheSimulatedServerRenewsByOneDayAtATime) {
    struct Case {
        std::int64_t later;
        bool renewed;
        std::int64_t start;
    };
    // The limit itself counts as due: one second short of a day keeps the set, a full day renews
    // it. Five days later the start is still kToday + kDay, not kToday + 5 * kDay.
    const Case cases[] = {
        {10 * 3600, false, kToday},      {kDay - 1, false, kToday}, {kDay, true, kToday + kDay},
        {5 * kDay, true, kToday + kDay},  // after days away, one day of catch-up per start
        {-3 * kDay, false, kToday},       // a clock set back keeps the set
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.later);
        auto setup = ChallengeWorld::defaults();
        setup.now = kToday + c.later;
        setup.server =
            setText(kToday, {poolChallenge("a", "craft", "1"), poolChallenge("b", "place", "1"),
                             poolChallenge("c", "win", "1")});
        ChallengeWorld s(setup);  // its start asks the simulated server once
        const Json state = *parseJson(s.file(Constants::SIM_SERVER_CHALLENGE_PATH));
        EXPECT_EQ(state["startDate"], std::to_string(c.start));
        // The stored set begins with "a" and "b", so finding them still in front tells a kept set
        // from a newly drawn one.
        EXPECT_EQ(state["challenges"][0]["challengeId"] == "a" &&
                      state["challenges"][1]["challengeId"] == "b",
                  !c.renewed);
        EXPECT_EQ(state.begin().key(), "startDate");
    }
}

TEST(DailyChallenges, APoolOfThreeGivesThoseThreeAndASmallerOneKeepsTheOldSet) {
    {
        auto setup = ChallengeWorld::defaults();
        // Cutting the default pool to three leaves no choice, so the ids are known in advance.
        // They are compared as a set because the order is not part of the promise.
        setup.pool.resize(3);
        ChallengeWorld s(setup);
        const Ids slotIds = s.slotIds();
        std::set<std::string> ids(slotIds.begin(), slotIds.end());
        EXPECT_EQ(ids, (std::set<std::string>{"craft_3", "place_5", "win_1"}));
    }
    {
        auto setup = ChallengeWorld::defaults();
        setup.pool.resize(2);
        // A day has passed, so a renewal is attempted, and it fails because two entries cannot
        // fill a set of three.
        setup.now = kToday + kDay;
        setup.server = setText(kToday, {poolChallenge("a", "craft", "1")});
        ChallengeWorld s(setup);
        EXPECT_TRUE(s.log().contains(LogLevel::Error, "Challenges must be more than 3"));
        // The old set is still served, even though it fills just one slot, and its file stays the
        // same character for character.
        EXPECT_EQ(s.slotIds(), Ids{"a"});
        EXPECT_EQ(s.file(Constants::SIM_SERVER_CHALLENGE_PATH),
                  setText(kToday, {poolChallenge("a", "craft", "1")}));
    }
}

TEST(DailyChallenges, UnusableSetsYieldNoChallenges) {
    const std::string good = poolChallenge("a", "craft", "1");
    // Covers the wrong outer shape, missing fields, dates that are not plain text digits or exceed
    // 64 bits, and a number where text is required. Amounts fail as nan, inf, hex, exponent or
    // with a leading space. 2147483648 is one above the largest 32-bit integer, and 1.5 is no
    // whole reward. The entry after "good" shows that one bad challenge rejects the whole set.
    const std::string texts[] = {
        "[1, 2]",
        "{\"challenges\": []}",
        "{\"startDate\": 5, \"challenges\": []}",
        "{\"startDate\": \"5\"}",
        "{\"startDate\": \" 5\", \"challenges\": []}",
        "{\"startDate\": \"99999999999999999999\", \"challenges\": []}",
        setText(kToday,
                {"{\"challengeId\": \"a\", \"name\": \"n\", \"actionId\": \"x\", "
                 "\"maxProgress\": 3, \"rewardId\": \"igc_coin\", \"rewardAmount\": \"1\"}"}),
        setText(kToday, {good, poolChallenge("b", "x", "nan")}),
        setText(kToday, {poolChallenge("b", "x", "inf")}),
        setText(kToday, {poolChallenge("b", "x", "0x10")}),
        setText(kToday, {poolChallenge("b", "x", "1e3")}),
        setText(kToday, {poolChallenge("b", "x", " 5")}),
        setText(kToday, {poolChallenge("b", "x", "5", "2147483648")}),
        setText(kToday, {poolChallenge("b", "x", "5", "1.5")}),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        ChallengeWorld s;
        bool called = false;
        // The texts are all well-formed JSON, so the parse result can be dereferenced and the
        // refusal is left to Convert. It reports failure by not calling back.
        s.service().Convert(*parseJson(text), [&](const DC&) { called = true; });
        EXPECT_FALSE(called);
    }
    ChallengeWorld s;
    // The counterpart that must pass: a fractional target and a negative reward are both accepted,
    // so the refusals above do not come from an overly strict reader.
    std::optional<DC> delivered;
    s.service().Convert(*parseJson(setText(kToday, {poolChallenge("b", "x", "2.5", "-7")})),
                        [&](const DC& dc) { delivered = dc; });
    ASSERT_TRUE(delivered);
    ASSERT_EQ(delivered->challenges.size(), 1u);
    EXPECT_FLOAT_EQ(delivered->challenges[0].maxProgress, 2.5f);
    EXPECT_EQ(delivered->challenges[0].rewardAmount, -7);
}

// Both stored files parse as JSON but hold unusable values. The service starts as on a first run,
// and keeps each original text beside its file under an added ".broken".
TEST(DailyChallenges, BrokenStoredFilesReadAsEmptyAndAreKept) {
    auto setup = ChallengeWorld::defaults();
    setup.today = "{\"challenges\": [{\"progress\": \"lots\"}]}";
    setup.server = "{\"startDate\": \"tomorrow\"}";
    ChallengeWorld s(setup);
    EXPECT_EQ(s.slots().size(), 3u);  // a fresh set
    EXPECT_EQ(s.file(std::string(Constants::TODAYS_CHALLENGE_PATH) + ".broken"), *setup.today);
    EXPECT_EQ(s.file(std::string(Constants::SIM_SERVER_CHALLENGE_PATH) + ".broken"), *setup.server);
    bool warned = false;
    for (const auto& line : s.log().captured()) {
        // The flag is carried along so that one matching line is enough. The wanted text includes
        // the path of the bad field, which leads a reader of the log to the entry.
        warned = warned || (line.level == LogLevel::Warning &&
                            line.text.find("TodaysChallenges.txt is not a list of challenges "
                                           "(challenges[0].progress: expected a number)") !=
                                std::string::npos);
    }
    EXPECT_TRUE(warned);
}

TEST(DailyChallenges, RefusalsOfAMissingServiceOrSource) {
    {
        auto setup = ChallengeWorld::defaults();
        setup.withPool = false;
        ChallengeWorld s(setup);
        EXPECT_TRUE(s.log().contains(LogLevel::Error, "Missing JSON File reference"));
        EXPECT_FALSE(s.service().todaysChallenges);
        // Without a list both calls still have to return normally, with the same messages as for
        // an id that is not found.
        DailyChallenges::Action(s.world, "craft", 1);
        DailyChallenges::SkipChallenge(s.world, "craft_3");
        EXPECT_TRUE(s.log().contains("No Action Id found!"));
        EXPECT_TRUE(s.log().contains("No ChallengeId Id found!"));
    }
    {
        auto setup = ChallengeWorld::defaults();
        // This source needs a host url and the default setup supplies none, so the start ends with
        // an error.
        setup.tabType = DailyChallenges::SERVERFILE;
        ChallengeWorld s(setup);
        EXPECT_TRUE(s.log().contains(LogLevel::Error, "Host url can't be empty!"));
    }
    {
        // The plain world builds its holder without switching on the challenges, so the static
        // functions find no service to work on.
        ServiceWorld s;
        s.buildHolder();
        SceneObject& owner = s.world.createObject("Owner");
        DailyChallenges::Action(s.world, "a", 1);
        DailyChallenges::SkipChallenge(s.world, "a");
        DailyChallenges::AddOnTodaysChallengeFetchListener(s.world, owner, [](const DC&) {});
        DailyChallenges::AddOnChallengeActionDoneListener(s.world, owner,
                                                          [](const DailyChallenge&, int) {});
        DailyChallenges::AddOnNewChallengeArriveListener(s.world, owner,
                                                         [](const DailyChallenge&, int) {});
        DailyChallenges::AddOnChallengeSkipListener(s.world, owner,
                                                    [](const DailyChallenge&, int) {});
        // One error for each of the six calls above: the action, the skip and the four listener
        // registrations.
        EXPECT_EQ(s.log().count("Daily Challenges not activated!"), 6u);
        EXPECT_FALSE(Web::Get(s.world, "http://127.0.0.1:1/", {}));
        EXPECT_TRUE(s.log().contains(LogLevel::Error, "Web not activated"));
    }
}

TEST(DailyChallenges, ALateFetchListenerIsCalledAtOnceWithEveryEarlierOne) {
    ChallengeWorld s;
    SceneObject& owner = s.world.createObject("Panel");
    int late = 0;
    DailyChallenges::AddOnTodaysChallengeFetchListener(s.world, owner, [&](const DC&) { ++late; });
    EXPECT_EQ(late, 1);
    // Adding a listener repeats the fetch event for those already registered, so the world's own
    // recorder goes from 1 to 2. Listeners must therefore tolerate hearing the same list again.
    EXPECT_EQ(s.fetched.size(), 2u);
    // Destroying the owner has to drop its listener. The next registration repeats the event for
    // the remaining ones, which would raise "late" to 2 if the listener had survived.
    s.world.destroyNow(owner);
    DailyChallenges::AddOnTodaysChallengeFetchListener(s.world, *s.holder, [](const DC&) {});
    EXPECT_EQ(late, 1);  // gone with its owner
    EXPECT_EQ(s.fetched.size(), 3u);
}

}  // namespace
}  // namespace altar::testing
