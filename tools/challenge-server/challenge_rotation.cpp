#include "challenge_rotation.h"

#include <utility>

namespace altar {

ChallengeRotation::ChallengeRotation(Log& log, std::vector<Json> pool, std::uint64_t seed)
    : log_(log), pool_(std::move(pool)), random_(seed) {}

std::optional<ChallengeSet> ChallengeRotation::setAt(std::int64_t now, bool* renewed) {
    if (renewed != nullptr) {
        *renewed = false;
    }
    const std::int64_t previous = current_ ? current_->startDate : 0;
    if (now - previous <= kDaySeconds - 1) {
        return current_;
    }
    if (pool_.size() < kSetSize) {
        log_.error("Challenges must be more than " + std::to_string(kSetSize));
        return current_;
    }

    ChallengeSet next;
    next.startDate = current_ ? previous + kDaySeconds : now;
    std::vector<Json> left = pool_;
    while (next.challenges.size() < kSetSize) {
        std::uniform_int_distribution<std::size_t> pick(0, left.size() - 1);
        const auto index = static_cast<std::ptrdiff_t>(pick(random_));
        next.challenges.push_back(std::move(left[static_cast<std::size_t>(index)]));
        left.erase(left.begin() + index);
    }
    current_ = std::move(next);
    if (renewed != nullptr) {
        *renewed = true;
    }
    return current_;
}

}  // namespace altar
