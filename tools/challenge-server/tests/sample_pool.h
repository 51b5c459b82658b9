#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/json.h"

namespace altar {

// One day in seconds, and a second count in 2024 the server's tests start their clocks at.
inline constexpr std::int64_t kDay = 86'400;
inline constexpr std::int64_t kStart = 63'850'000'000;

// A pool of `count` craft challenges, "c0" to "c<count-1>", for the server's tests.
inline std::vector<Json> samplePool(int count) {
    std::vector<Json> entries;
    for (int i = 0; i < count; ++i) {
        entries.push_back(Json{{"challengeId", "c" + std::to_string(i)},
                               {"name", "Craft " + std::to_string(i)},
                               {"actionId", "craft_item"},
                               {"maxProgress", "3"},
                               {"rewardId", "igc_coin"},
                               {"rewardAmount", "25"}});
    }
    return entries;
}

}  // namespace altar
