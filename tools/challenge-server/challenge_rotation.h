#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "challenge_set.h"
#include "platform/log/log.h"

namespace altar {

// The daily rule of the challenge server, the same one the game's built-in simulated server
// follows: a set stays for 86,399 seconds after its start; after that the next request draws a
// new one whose start is one day after the old start (or now, for the very first set). After a
// long absence the start therefore catches up by one day per renewal, not to the present.
//
// With an epoch the days are anchored to it instead: the set served at `now` is always the one
// of the epoch day holding `now`, so every server with the same pool, seed and epoch serves
// the same set at the same moment without sharing any state.
//
// Either way the set of a day is a pure function of (pool, seed, the day's start), drawn with
// the project's own generator, so it is the same with any compiler or standard library.
class ChallengeRotation {
  public:
    static constexpr std::size_t kSetSize = 3;
    static constexpr std::int64_t kDaySeconds = 86'400;

    ChallengeRotation(Log& log, std::vector<Json> pool, std::uint64_t seed,
                      std::optional<std::int64_t> epoch = std::nullopt);

    // Continues from a set kept by an earlier run. A kept set that starts after the clock is
    // dropped when it is first asked for (a new one starts as if none had been kept); a clock
    // set back while running keeps its set, by the daily rule.
    void restore(ChallengeSet set) {
        current_ = std::move(set);
        restored_ = true;
    }

    // The set to serve at second count `now`, renewing it first when it is due. `renewed` says
    // whether it changed (and so should be saved). Without any set yet and a pool too small to
    // draw from, there is none; a `now` outside the second counts of years 1 to 9999 gets none.
    std::optional<ChallengeSet> setAt(std::int64_t now, bool* renewed = nullptr);

    // The set that starts at `start`: three distinct pool entries. Needs a pool of at least
    // kSetSize entries.
    ChallengeSet draw(std::int64_t start) const;

    // Whole seconds from `now` until `set` is due for renewal; 0 when it already is.
    static std::int64_t secondsUntilRenewal(const ChallengeSet& set, std::int64_t now);

  private:
    Log& log_;
    std::vector<Json> pool_;
    std::uint64_t seed_;
    std::optional<std::int64_t> epoch_;
    std::optional<ChallengeSet> current_;
    bool restored_ = false;  // current_ came from restore() and has not been checked yet
};

}  // namespace altar
