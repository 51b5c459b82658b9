/*
 * Turns the full list of pairs given on each call into what changed since the call before. Each
 * method compares the new list with a stored one, sorted and free of duplicates, and then replaces
 * it, so a skipped call would merge two steps' changes.
 */
#include "platform/physics/detail/contact_tracker.h"

#include <algorithm>

namespace altar::physics_detail {

ContactTracker::TriggerChanges ContactTracker::updateTriggers(std::vector<TriggerPair> current) {
    std::sort(current.begin(), current.end(),
              [](const TriggerPair& a, const TriggerPair& b) { return a.key < b.key; });
    current.erase(
        std::unique(current.begin(), current.end(),
                    [](const TriggerPair& a, const TriggerPair& b) { return a.key == b.key; }),
        current.end());
    TriggerChanges changes;
    std::size_t i = 0;
    std::size_t j = 0;
    // Walks both sorted lists in step: old keys 1, 3 against new keys 1, 4 pass over 1, report 3
    // as an exit, then 4 as an enter.
    while (i < triggers_.size() || j < current.size()) {
        if (j == current.size() || (i < triggers_.size() && triggers_[i].key < current[j].key)) {
            changes.exits.push_back(triggers_[i++]);
        } else if (i == triggers_.size() || current[j].key < triggers_[i].key) {
            changes.enters.push_back(current[j++]);
        } else {
            ++i;
            ++j;
        }
    }
    triggers_ = std::move(current);
    return changes;
}

std::vector<std::size_t> ContactTracker::updateTouches(const std::vector<PairKey>& current) {
    std::vector<PairKey> sorted = current;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::vector<std::size_t> fresh;
    if (sorted != touches_) {
        // Two compound bodies may touch through several manifolds: one event per pair.
        std::vector<PairKey> reported;
        for (std::size_t i = 0; i < current.size(); ++i) {
            const PairKey& key = current[i];
            if (!std::binary_search(touches_.begin(), touches_.end(), key) &&
                std::find(reported.begin(), reported.end(), key) == reported.end()) {
                // Records the position in the caller's unsorted list: with 1 stored, the input 2,
                // 1, 2 yields just index 0.
                fresh.push_back(i);
                reported.push_back(key);
            }
        }
    }
    touches_ = std::move(sorted);
    return fresh;
}

}  // namespace altar::physics_detail
