/*
 * Decides which challenge set is served at a given second and draws a new one when it is due.
 * setAt holds the state: it checks the clock and the kept set, works out the start of the day to
 * serve, and calls draw only when that day needs a new set. draw changes no state and depends only
 * on the pool, the seed and the start. setAt takes no lock, so callers on several threads must
 * take turns.
 */
#include "challenge_rotation.h"

#include <algorithm>
#include <utility>

#include "platform/random/random.h"
#include "second_count.h"

namespace altar {
namespace {

// Floor division for a positive divisor (the C++ operator rounds towards zero).
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    // For a = -1 and b = 86400 the quotient is 0 with a remainder, so the result is -1; an exact
    // -86400 has no remainder and stays -1.
    const std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

}  // namespace

ChallengeRotation::ChallengeRotation(Log& log, std::vector<Json> pool, std::uint64_t seed,
                                     std::optional<std::int64_t> epoch)
    : log_(log), pool_(std::move(pool)), seed_(seed), epoch_(epoch) {}

ChallengeSet ChallengeRotation::draw(std::int64_t start) const {
    // One generator per day, seeded from the server's seed and the day's start.
    Random random(seed_ ^ (static_cast<std::uint64_t>(start) * 0x9E3779B97F4A7C15ull));
    ChallengeSet set;
    set.startDate = start;
    // Holds the pool positions not drawn yet. Entries are distinct by position only, so a pool
    // listing the same challenge twice can give both.
    std::vector<std::size_t> left(pool_.size());
    for (std::size_t i = 0; i < left.size(); ++i) {
        left[i] = i;
    }
    while (set.challenges.size() < kSetSize && !left.empty()) {
        // The result is used as an index unchecked, which relies on range leaving out its upper
        // bound.
        const auto index = static_cast<std::size_t>(random.range(0, static_cast<int>(left.size())));
        set.challenges.push_back(pool_[left[index]]);
        // Erasing keeps the remaining order, which later draws depend on: from {0, 1, 2, 3}, index
        // 1 twice takes entries 1 and 2. Another way of removing would change the sets of existing
        // seeds.
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return set;
}

std::optional<ChallengeSet> ChallengeRotation::setAt(std::int64_t now, bool* renewed) {
    if (renewed != nullptr) {
        *renewed = false;
    }
    if (!isSecondCountInRange(now)) {
        log_.error("The clock's second count " + std::to_string(now) + " is out of range");
        return std::nullopt;
    }
    // Both are second counts of years 1 to 9999 from here on, so no difference overflows.
    if (current_ &&
        (!isSecondCountInRange(current_->startDate) || (restored_ && current_->startDate > now))) {
        log_.warning("The kept set starts at " + std::to_string(current_->startDate) +
                     ", after the clock (" + std::to_string(now) + "): starting a new set");
        current_.reset();
    }
    // Only the first call with a clock in range treats the set as restored; later, a start ahead
    // of the clock means the clock went back.
    restored_ = false;
    if (current_ && current_->startDate > now && !epoch_) {
        return current_;  // the clock went back: the day's set stays
    }
    std::int64_t start = 0;
    if (epoch_) {
        // With epoch 1000 and now 500, floorDiv gives -1 and the start is -85400, the day that
        // holds 500.
        start = *epoch_ + floorDiv(now - *epoch_, kDaySeconds) * kDaySeconds;
        if (current_ && current_->startDate == start) {
            return current_;
        }
    } else {
        const std::int64_t previous = current_ ? current_->startDate : 0;
        // A set started at 0 is still served at 86399 and replaced at 86400.
        if (current_ && now - previous <= kDaySeconds - 1) {
            return current_;
        }
        // With a start of 0 and now at 200000, this request moves to 86400, the next to 172800,
        // and the one after keeps that set.
        start = current_ ? previous + kDaySeconds : now;
    }
    // Too small a pool leaves the old set in service, if there is one, and `renewed` stays false.
    if (pool_.size() < kSetSize) {
        log_.error("Challenges must be more than " + std::to_string(kSetSize));
        return current_;
    }
    current_ = draw(start);
    if (renewed != nullptr) {
        *renewed = true;
    }
    return current_;
}

std::int64_t ChallengeRotation::secondsUntilRenewal(const ChallengeSet& set, std::int64_t now) {
    if (!isSecondCountInRange(set.startDate) || !isSecondCountInRange(now)) {
        return 0;
    }
    // The clamp matters while the start is catching up, when the set's end already lies before
    // `now`.
    return std::max<std::int64_t>(0, set.startDate + kDaySeconds - now);
}

}  // namespace altar
