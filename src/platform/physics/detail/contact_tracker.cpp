#include "platform/physics/detail/contact_tracker.h"

#include <algorithm>

namespace altar::physics_detail {

ContactTracker::TriggerChanges ContactTracker::updateTriggers(std::vector<TriggerPair> current) {
    std::sort(current.begin(), current.end(),
              [](const TriggerPair& a, const TriggerPair& b) { return a.key < b.key; });
    current.erase(std::unique(current.begin(), current.end(),
                              [](const TriggerPair& a, const TriggerPair& b) {
                                  return a.key == b.key;
                              }),
                  current.end());
    TriggerChanges changes;
    std::size_t i = 0;
    std::size_t j = 0;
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
    std::vector<std::size_t> fresh;
    std::vector<PairKey> freshKeys;  // two compound bodies may touch through several manifolds
    for (std::size_t i = 0; i < current.size(); ++i) {
        if (!std::binary_search(touches_.begin(), touches_.end(), current[i]) &&
            std::find(freshKeys.begin(), freshKeys.end(), current[i]) == freshKeys.end()) {
            fresh.push_back(i);
            freshKeys.push_back(current[i]);
        }
    }
    touches_ = current;
    std::sort(touches_.begin(), touches_.end());
    touches_.erase(std::unique(touches_.begin(), touches_.end()), touches_.end());
    return fresh;
}

}  // namespace altar::physics_detail
