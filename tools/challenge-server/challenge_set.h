#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/json.h"
#include "platform/log/log.h"

namespace altar {

// One day's challenges: its start second and the challenge objects, copied unchanged from the
// pool. On the wire and in the state file:
//   {"startDate": "<decimal second count>", "challenges": [{...}, {...}, {...}]}
struct ChallengeSet {
    std::int64_t startDate = 0;
    std::vector<Json> challenges;
};

Json challengeSetToJson(const ChallengeSet& set);

// Reads a set written by challengeSetToJson; nullopt with `error` naming the field otherwise.
std::optional<ChallengeSet> challengeSetFromJson(const Json& value, std::string& error);

// Reads a pool: {"challenges": [...]}, each challenge an object of strings holding at least
// "challengeId", "name", "actionId", "maxProgress" (a decimal number), "rewardId" and
// "rewardAmount" (a decimal integer). Any fault is logged naming `source` and the challenge's
// position and field; fewer than `minimum` challenges is a fault too.
std::optional<std::vector<Json>> parseChallengePool(std::string_view text, std::string_view source,
                                                    std::size_t minimum, Log& log);

}  // namespace altar
