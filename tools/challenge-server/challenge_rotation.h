#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "challenge_set.h"
#include "platform/log/log.h"

namespace altar {

// The daily rule of the challenge server, the same one the game's built-in simulated server
// follows: a set stays for 86,399 seconds after its start; after that the next request draws a
// new one whose start is one day after the old start (or now, for the very first set). After a
// long absence the start therefore catches up by one day per renewal, not to the present.
class ChallengeRotation {
  public:
    static constexpr std::size_t kSetSize = 3;
    static constexpr std::int64_t kDaySeconds = 86'400;

    ChallengeRotation(Log& log, std::vector<Json> pool, std::uint64_t seed);

    // Continues from a set kept by an earlier run.
    void restore(ChallengeSet set) { current_ = std::move(set); }

    // The set to serve at second count `now`, renewing it first when it is due. `renewed` says
    // whether it changed (and so should be saved). Without any set yet and a pool too small to
    // draw from, there is none.
    std::optional<ChallengeSet> setAt(std::int64_t now, bool* renewed = nullptr);

  private:
    Log& log_;
    std::vector<Json> pool_;
    std::mt19937_64 random_;
    std::optional<ChallengeSet> current_;
};

}  // namespace altar
