// The daily challenges' source of new sets: the simulated server over the shipped pool, or
// an outside server asked with one GET.
#include <limits>

#include "platform/random/random.h"
#include "platform/text/blank.h"
#include "platform/world/world.h"
#include "services/challenges/challenge_host.h"
#include "services/challenges/challenge_json.h"
#include "services/challenges/daily_challenges.h"
#include "services/constants.h"
#include "services/random_draw.h"
#include "services/web/web.h"

namespace altar {

namespace {

// In seconds, the unit of the clock's second count and of `startDate`.
constexpr std::int64_t kDay = 86400;

// Start dates come from a file and may be extreme, and signed overflow is undefined, so each test
// moves `b` to the side where it cannot overflow. With `a` 1000 and `b` the lowest 64-bit value,
// the result is the highest value, which counts as long ago.
std::int64_t saturatingSub64(std::int64_t a, std::int64_t b) {
    if (b < 0 && a > std::numeric_limits<std::int64_t>::max() + b) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (b > 0 && a < std::numeric_limits<std::int64_t>::min() + b) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return a - b;
}

// Only the upper end is guarded, which is enough for the positive step of one day added here.
std::int64_t saturatingAdd64(std::int64_t a, std::int64_t b) {
    if (b > 0 && a > std::numeric_limits<std::int64_t>::max() - b) {
        return std::numeric_limits<std::int64_t>::max();
    }
    return a + b;
}

// One challenge object of a set; nullopt with `why` for a missing or mistyped key.
std::optional<DailyChallenge> challengeOf(const Json& o, std::int64_t startDate, std::string& why) {
    if (!o.is_object()) {
        why = "a challenge is not an object";
        return std::nullopt;
    }
    // Progress and the completed and skipped marks keep their defaults, so a challenge from a set
    // starts unplayed.
    DailyChallenge c;
    c.startDate = startDate;
    std::string maxProgress, rewardAmount;
    // A set holds all six values as strings. The two numeric ones go into local texts first and
    // are parsed after the loop.
    const struct {
        const char* key;
        std::string* into;
    } texts[] = {{"challengeId", &c.challengeId}, {"name", &c.name},
                 {"actionId", &c.actionId},       {"maxProgress", &maxProgress},
                 {"rewardId", &c.rewardId},       {"rewardAmount", &rewardAmount}};
    for (const auto& t : texts) {
        auto v = stringMember(o, t.key, &why);
        if (!v) {
            return std::nullopt;
        }
        *t.into = *v;
    }
    const auto progress = parseChallengeDecimal(maxProgress);
    if (!progress) {
        why = "\"maxProgress\" is not a decimal number";
        return std::nullopt;
    }
    const auto amount = parseChallengeInt32(rewardAmount);
    if (!amount) {
        why = "\"rewardAmount\" is not a whole number in range";
        return std::nullopt;
    }
    c.maxProgress = *progress;
    c.rewardAmount = *amount;
    return c;
}

}  // namespace

// `onComplete` may run before this returns (simulated server), later (outside server) or not at
// all, so callers must have their own state ready before the call. A `tabType` that is neither
// constant ends without a call.
void DailyChallenges::FetchChallengesOnline(OnComplete onComplete) {
    const Retention* r = settings();
    if (tabType == LOCALFILE) {
        // Tested before the simulated server is asked, so without a pool even a set stored earlier
        // is not delivered.
        if (r == nullptr || r->dailyChallenges.jsonFile == nullptr) {
            log().error("Missing JSON File reference");
            return;
        }
        Convert(UpdateAndGetSimServerFile(), onComplete);
        return;
    }
    if (tabType != SERVERFILE) {
        return;
    }
    // The command-line address replaces the one from the settings. onCreate has already switched
    // `tabType` for it, which is how this branch is reached.
    std::string host = r != nullptr ? r->dailyChallenges.hostUrl : std::string();
    if (const auto* given = world().service<ChallengeHost>()) {
        host = given->url;
    }
    if (host.empty()) {
        log().error("Host url can't be empty!");
        return;
    }
    // The answer comes after this call has ended, so the callback holds a handle in place of
    // `this`, and its own copy of `onComplete`.
    Handle<DailyChallenges> self(this);
    Web::Get(world(), host, [self, onComplete](const std::optional<Json>& answer) {
        DailyChallenges* s = self.get();
        if (s == nullptr) {
            return;  // the service went before the answer came
        }
        if (!answer) {
            s->log().warning(
                "The challenge server's answer is not a JSON object: no new "
                "challenges");
            return;
        }
        s->Convert(*answer, onComplete);
    });
}

// Reads the stored set, returns it while it is less than a day old, and otherwise draws a new one
// and writes it. Without a usable stored set `previous` stays 0, so the first draw happens once
// the clock reads 86400 or more.
Json DailyChallenges::UpdateAndGetSimServerFile() {
    Json state = Json::object();
    std::int64_t previous = 0;
    const std::optional<std::string> text = serverFile_->read();
    if (text && !isBlank(*text)) {
        std::string why;
        std::optional<Json> parsed = parseJson(*text, &why);
        std::optional<std::int64_t> start;
        // Only the start date decides here whether the stored set is usable; its challenges are
        // checked later, in Convert.
        if (parsed && parsed->is_object()) {
            if (auto s = stringMember(*parsed, "startDate", &why)) {
                start = parseChallengeInt64(*s);
                if (!start) {
                    why = "\"startDate\" is not a whole number in range";
                }
            }
        } else if (parsed) {
            why = "expected an object, found " + std::string(jsonTypeName(*parsed));
        }
        if (start) {
            state = std::move(*parsed);
            previous = *start;
        } else {
            // Held in a member because this call may return before it writes; the copy is made
            // just ahead of the write.
            serverBroken_ = *text;
            log().warning(serverFile_->path().string() + " is not a challenge set (" + why +
                          "); it is taken as empty and its content is kept in a copy before it "
                          "is written again");
        }
    }
    const std::int64_t now = world().clock().secondCount();
    // With a start of 1000 the set still stands at 87399, a difference of 86399, and is renewed
    // from 87400 on. A clock set back gives a negative difference and also keeps the set.
    if (saturatingSub64(now, previous) <= kDay - 1) {
        return state;
    }
    const Retention* r = settings();
    const TextAsset* poolFile = r != nullptr ? r->dailyChallenges.jsonFile : nullptr;
    std::string why;
    std::optional<Json> pool = poolFile != nullptr ? parseJson(poolFile->text, &why) : std::nullopt;
    // A missing or unreadable pool leaves this array empty and so ends in the size test below.
    Json challenges = Json::array();
    if (pool && pool->is_object()) {
        auto it = pool->find("challenges");
        if (it != pool->end() && it->is_array()) {
            challenges = *it;
        }
    }
    // A pool of exactly the wanted size passes. On failure the old set is returned unchanged, and
    // the next call tries again.
    if (challenges.size() < static_cast<std::size_t>(Constants::dailyChallangesCount)) {
        log().error("Challenges must be more than " +
                    std::to_string(Constants::dailyChallangesCount));
        return state;
    }
    // The new start counts from the old one and not from now, which keeps the hour of the change
    // fixed. With a start of 1000 and a clock at 300000, three calls give 87400, 173800 and
    // 260200; a fourth keeps the last.
    if (state.contains("startDate")) {
        state["startDate"] = std::to_string(saturatingAdd64(previous, kDay));
    } else {
        state["startDate"] = std::to_string(now);
    }
    // Each pick is erased from this working copy, so no pool entry is drawn twice. With five
    // entries the highest index is 4, then 3, then 2; the size test above keeps it from going
    // below 0.
    Json drawn = Json::array();
    while (drawn.size() < static_cast<std::size_t>(Constants::dailyChallangesCount)) {
        const auto at = static_cast<std::size_t>(
            drawInclusive(world().random(), 0, static_cast<std::int32_t>(challenges.size()) - 1));
        drawn.push_back(challenges[at]);
        challenges.erase(challenges.begin() + static_cast<std::ptrdiff_t>(at));
    }
    state["challenges"] = std::move(drawn);
    if (serverBroken_) {
        // When the copy fails, the drawn set is still handed out for this call, but the file keeps
        // its old content and the next call draws anew.
        if (!serverFile_->keepCopy(*serverBroken_)) {
            log().error(serverFile_->path().string() +
                        " is not written: its earlier content could not be kept in a copy");
            return state;
        }
        serverBroken_.reset();
    }
    serverFile_->write(dumpJson(state));
    return state;
}

// Reads the whole set first and filters it afterwards. `start` doubles as the mark of a usable
// set: any failure clears it, so one bad challenge rejects all of them.
void DailyChallenges::Convert(const Json& set, const OnComplete& onComplete) {
    std::string why;
    std::optional<std::int64_t> start;
    const Json* list = nullptr;
    if (!set.is_object()) {
        why = "expected an object";
    } else if (auto s = stringMember(set, "startDate", &why)) {
        start = parseChallengeInt64(*s);
        if (!start) {
            why = "\"startDate\" is not a whole number in range";
        } else if (auto it = set.find("challenges"); it == set.end() || !it->is_array()) {
            why = "\"challenges\" is not an array";
            start.reset();
        } else {
            list = &*it;
        }
    }
    DC fresh;
    if (start && list != nullptr) {
        for (const Json& element : *list) {
            auto c = challengeOf(element, *start, why);
            if (!c) {
                start.reset();
                break;
            }
            fresh.challenges.push_back(std::move(*c));
        }
    }
    if (!start) {
        log().warning("The challenge set is not usable (" + why + "): no new challenges");
        return;
    }
    DC result;
    for (DailyChallenge& c : fresh.challenges) {
        bool placed = false;
        // The same set can be delivered at every start, so challenges already in a slot are
        // dropped. The start date is part of the match: the same challenge from a later day counts
        // as new. Progress is left out because play changes it.
        if (todaysChallenges) {
            for (const DailyChallenge& slot : todaysChallenges->challenges) {
                placed =
                    placed || (slot.startDate == c.startDate && slot.challengeId == c.challengeId &&
                               slot.actionId == c.actionId && slot.maxProgress == c.maxProgress);
            }
        }
        if (!placed) {
            result.challenges.push_back(std::move(c));
        }
    }
    // Called even when nothing is left after filtering, so the receiver must handle an empty list.
    if (onComplete) {
        onComplete(result);
    }
}

}  // namespace altar
