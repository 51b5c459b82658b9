#pragma once

#include <cstdint>
#include <vector>

namespace altar {

// Whether the point of one level (by its node's id) has been collected.
struct OneTimeCollectibleNodePointData {
    std::int32_t id = 0;
    bool IsUnlocked = false;

    template <class F>
    static void describe(F& f) {
        f.field("id", &OneTimeCollectibleNodePointData::id);
        f.field("IsUnlocked", &OneTimeCollectibleNodePointData::IsUnlocked);
    }
};

// The level point record, kept as one JSON text under "data_key".
struct PlayerData {
    std::int32_t unlockedPoints = 0;
    std::vector<OneTimeCollectibleNodePointData> collectibleNodePointList;

    template <class F>
    static void describe(F& f) {
        f.field("unlockedPoints", &PlayerData::unlockedPoints);
        f.field("collectibleNodePointList", &PlayerData::collectibleNodePointList);
    }
};

}  // namespace altar
