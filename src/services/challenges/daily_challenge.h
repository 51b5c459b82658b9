#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace altar {

// One of today's challenges: do the action `actionId` `maxProgress` times for a currency
// reward. Owned by the list that holds it.
struct DailyChallenge {
    std::string name;
    std::string challengeId;
    std::string actionId;
    float progress = 0;
    float maxProgress = 0;
    bool completed = false;
    bool skipped = false;
    std::int64_t startDate = 0;  // second count of the start of its set's day
    std::string rewardId;        // the currency paid on completion
    std::int32_t rewardAmount = 0;

    // Overwrites every field with those of `other`.
    void Copy(const DailyChallenge& other) { *this = other; }
    bool operator==(const DailyChallenge&) const = default;
};

// A list of challenges: today's slots, or a set from the challenge source.
struct DC {
    std::vector<DailyChallenge> challenges;

    // Appends a copy of each challenge of `other`.
    void Copy(const DC& other) {
        challenges.insert(challenges.end(), other.challenges.begin(), other.challenges.end());
    }
};

// A search hit in today's list: the slot position and the very record in that slot.
struct TempChallenge {
    std::int32_t index = 0;
    DailyChallenge* challenge = nullptr;
};

}  // namespace altar
