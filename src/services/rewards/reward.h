#pragma once

#include <cstdint>
#include <string>

#include "services/settings/daily_reward_props.h"

namespace altar {

// The daily reward of this run: an amount of a currency or a character not owned yet.
struct Reward {
    static constexpr std::int32_t CURRENCY = 0;
    static constexpr std::int32_t CHARACTER = 1;

    std::int32_t rewardType = -1;  // -1 while nothing was drawn
    std::int32_t rewardquantity = 0;
    std::string rewardRelativeId;  // the currency's or the character's id
    std::string dayNumber;         // the reward day in decimal
};

// A band of the reward-type roll, both ends included.
struct RandomSelector {
    std::int32_t type = -1;
    std::int32_t min = 0;
    std::int32_t max = 0;
};

// A band of the currency roll, both ends included.
struct RandomCurrencySelector {
    DailyRewardProps::Currency currency;
    std::int32_t min = 0;
    std::int32_t max = 0;
};

}  // namespace altar
