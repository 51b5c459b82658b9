/*
 * Builds a world in which the daily challenges run against a simulated server, a challenge pool
 * held in memory and a clock set by the test. The free functions make challenges as JSON text or
 * as objects, and Setup chooses the files, time and settings present before the start. The
 * constructor lays all this down, builds the service, adds listeners and runs one frame. Tests
 * then compare the live lists, the recorded listener calls and the saved files.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/text_asset.h"
#include "platform/json/json.h"
#include "platform/storage/preference_store.h"
#include "platform/time/clock.h"
#include "services/challenges/challenge_json.h"
#include "services/challenges/daily_challenges.h"
#include "services/constants.h"
#include "services/service_world.h"

namespace altar::testing {

// A day in the second count, and the start second the tests use for "today".
inline constexpr std::int64_t kDay = 86400;
// Not the start of a day: 63,900,000,000 = 739,583 * 86,400 + 28,800, which is 8 hours in. The
// value needs 64 bits.
inline constexpr std::int64_t kToday = 63'900'000'000;

// The arguments are pasted in unescaped, so a quote or backslash in them would break the JSON. The
// numbers are written as quoted strings.
inline std::string poolChallenge(const std::string& id, const std::string& action,
                                 const std::string& max, const std::string& reward = "10") {
    return "{\"challengeId\": \"" + id + "\", \"name\": \"" + id + " name\", \"actionId\": \"" +
           action + "\", \"maxProgress\": \"" + max +
           "\", \"rewardId\": \"igc_coin\", \"rewardAmount\": \"" + reward + "\"}";
}

// The challenges must already be JSON objects, such as those from poolChallenge. An empty list
// gives a valid set with no challenges.
inline std::string setText(std::int64_t start, const std::vector<std::string>& challenges) {
    std::string text = "{\"startDate\": \"" + std::to_string(start) + "\", \"challenges\": [";
    for (std::size_t i = 0; i < challenges.size(); ++i) {
        text += (i > 0 ? ", " : "") + challenges[i];
    }
    return text + "]}";
}

inline DailyChallenge challenge(const std::string& id, const std::string& action, float max,
                                std::int64_t start, bool completed = false, bool skipped = false) {
    DailyChallenge c;
    c.name = id + " name";
    c.challengeId = id;
    c.actionId = action;
    c.maxProgress = max;
    c.completed = completed;
    c.skipped = skipped;
    c.startDate = start;
    c.rewardId = "igc_coin";
    c.rewardAmount = 10;
    return c;
}

// The daily challenges with the simulated server over a pool, a clock at a chosen second,
// and whatever files a test lays down before the start.
struct ChallengeWorld : ServiceWorld {
    // The settings point at this member instead of holding the text, so it is filled before the
    // service is built.
    TextAsset pool;
    // Not owned: the world holds the clock after setClock, and this pointer lets a test move the
    // time later.
    ManualClock* clock = nullptr;
    std::vector<DC> fetched;  // what the fetch listener was told
    std::vector<std::pair<std::string, std::int32_t>> arrived;

    struct Setup {
        std::vector<std::string> pool;
        std::optional<std::string> today;   // "/TodaysChallenges.txt" before the start
        std::optional<std::string> server;  // "/ServerChallenges.txt" before the start
        std::int64_t now = kToday;
        std::int32_t tabType = DailyChallenges::LOCALFILE;
        std::string hostUrl;
        // False leaves jsonFile null, whatever the pool list above contains.
        bool withPool = true;
    };

    // Two of the four share the action "craft", with targets 3 and 10.
    static Setup defaults() {
        Setup s;
        s.pool = {poolChallenge("craft_3", "craft", "3"), poolChallenge("place_5", "place", "5"),
                  poolChallenge("win_1", "win", "1"), poolChallenge("craft_10", "craft", "10")};
        return s;
    }

    explicit ChallengeWorld(const Setup& setup = defaults()) {
        auto manual = std::make_unique<ManualClock>();
        manual->setSecondCount(setup.now);
        // Taken before the move below, which leaves manual null.
        clock = manual.get();
        world.setClock(std::move(manual));
        pool.text = "{\"challenges\": [";
        for (std::size_t i = 0; i < setup.pool.size(); ++i) {
            pool.text += (i > 0 ? ", " : "") + setup.pool[i];
        }
        pool.text += "]}";
        g.data.createFolder(g.data.root());
        if (setup.today) {
            g.data.writeText(path(Constants::TODAYS_CHALLENGE_PATH), *setup.today);
        }
        if (setup.server) {
            g.data.writeText(path(Constants::SIM_SERVER_CHALLENGE_PATH), *setup.server);
        }
        buildHolder([&](Retention& r) {
            // The same id that the challenge helpers use as rewardId, so their rewards name an
            // existing currency.
            r.currency.currencies = {currency("igc_coin")};
            r.dailyChallenges.useDailyChallenges = true;
            r.dailyChallenges.tabType = setup.tabType;
            r.dailyChallenges.jsonFile = setup.withPool ? &pool : nullptr;
            r.dailyChallenges.hostUrl = setup.hostUrl;
            r.collectibles.useCollectibles = true;
            r.collectibles.challengeComplete = true;
            r.collectibles.minInterval = r.collectibles.maxInterval = 100;
            r.collectibles.collectibels = {Collectible{"card", "Card", nullptr, false, 0}};
        });
        // Added before the first frame, so what the service announces in it is recorded. Both
        // listeners capture this, so the object must not be copied or moved.
        DailyChallenges::AddOnTodaysChallengeFetchListener(
            world, *holder, [this](const DC& list) { fetched.push_back(list); });
        DailyChallenges::AddOnNewChallengeArriveListener(
            world, *holder, [this](const DailyChallenge& c, std::int32_t i) {
                arrived.emplace_back(c.challengeId, i);
            });
        g.run(1);
    }

    std::filesystem::path path(std::string_view name) {
        return Constants::path(g.data.root(), name);
    }
    // A missing file and an empty one both read as "".
    std::string file(std::string_view name) { return g.data.readText(path(name)).value_or(""); }
    DailyChallenges& service() { return *DailyChallenges::instance.get(); }
    // Refers to the live list, so edits change the service's state; take it afresh after anything
    // that may replace the list.
    std::vector<DailyChallenge>& slots() { return service().todaysChallenges->challenges; }
    std::vector<std::string> slotIds() {
        std::vector<std::string> ids;
        for (const auto& c : slots()) {
            ids.push_back(c.challengeId);
        }
        return ids;
    }
    std::vector<std::string> pendingIds() {
        std::vector<std::string> ids;
        for (const auto& c : service().serverChallanges.challenges) {
            ids.push_back(c.challengeId);
        }
        return ids;
    }
    // Today's list as the file holds it.
    DC stored() {
        // The reason is dropped: text that does not parse or is not a challenge list gives an
        // empty DC, just as an empty list does.
        std::string why;
        auto json = parseJson(file(Constants::TODAYS_CHALLENGE_PATH));
        return json ? challengesFromJson(*json, why).value_or(DC{}) : DC{};
    }
};

// Uses the same JSON form that stored() reads back, which makes it fit for Setup::today.
inline std::string todayText(const std::vector<DailyChallenge>& challenges) {
    return dumpJson(challengesToJson(DC{challenges}));
}

}  // namespace altar::testing
