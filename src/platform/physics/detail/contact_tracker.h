#pragma once

#include <compare>
#include <cstdint>
#include <vector>

#include "platform/core/handle.h"

namespace altar {
class Collider;
}

namespace altar::physics_detail {

// Two registration numbers, the lower first.
struct PairKey {
    std::uint64_t low = 0;
    std::uint64_t high = 0;

    static PairKey of(std::uint64_t a, std::uint64_t b) {
        return a < b ? PairKey{a, b} : PairKey{b, a};
    }
    auto operator<=>(const PairKey&) const = default;
};

// Two overlapping colliders of which at least one is a trigger; `first` has the lower number.
struct TriggerPair {
    PairKey key;
    Handle<Collider> first;
    Handle<Collider> second;
};

// Remembers which pairs overlapped or touched after the previous step, to tell which began
// and which ended in this one.
class ContactTracker {
  public:
    struct TriggerChanges {
        std::vector<TriggerPair> exits;   // ascending by key
        std::vector<TriggerPair> enters;  // ascending by key
    };

    // `current`: every overlapping trigger pair now, in any order.
    TriggerChanges updateTriggers(std::vector<TriggerPair> current);
    // `current`: every touching pair of engine objects now. Returns the positions in
    // `current` of the pairs that were not touching before.
    std::vector<std::size_t> updateTouches(const std::vector<PairKey>& current);

  private:
    std::vector<TriggerPair> triggers_;  // ascending by key
    std::vector<PairKey> touches_;       // ascending
};

}  // namespace altar::physics_detail
