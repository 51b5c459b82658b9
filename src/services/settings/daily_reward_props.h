#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace altar {

// Settings of the daily rewards: which kinds of reward may be drawn and their weights.
struct DailyRewardProps {
    // One currency a daily reward may pay, its weight among currency rewards and the amount.
    struct Currency {
        std::string currencyId;
        std::int32_t percentage = 0;
        bool randomQuantity = false;
        std::int32_t minQuantity = 0;
        std::int32_t maxQuantity = 0;
        std::int32_t multipleOf = 0;

        template <class F>
        static void describe(F& f) {
            f.field("currencyId", &Currency::currencyId);
            f.field("percentage", &Currency::percentage);
            f.field("randomQuantity", &Currency::randomQuantity);
            f.field("minQuantity", &Currency::minQuantity);
            f.field("maxQuantity", &Currency::maxQuantity);
            f.field("multipleOf", &Currency::multipleOf);
        }
    };

    bool useDailyReward = false;
    bool currency = false;
    std::int32_t currencyRewardPerc = 0;
    bool currencyArrayFoldout = false;     // editor-side only
    std::int32_t currencyRewardCount = 0;  // editor-side only
    std::vector<Currency> currencyRewards;
    bool character = false;
    std::int32_t characterRewardPerc = 0;

    template <class F>
    static void describe(F& f) {
        f.field("useDailyReward", &DailyRewardProps::useDailyReward);
        f.field("currency", &DailyRewardProps::currency);
        f.field("currencyRewardPerc", &DailyRewardProps::currencyRewardPerc);
        f.field("currencyArrayFoldout", &DailyRewardProps::currencyArrayFoldout);
        f.field("currencyRewardCount", &DailyRewardProps::currencyRewardCount);
        f.field("currencyRewards", &DailyRewardProps::currencyRewards);
        f.field("character", &DailyRewardProps::character);
        f.field("characterRewardPerc", &DailyRewardProps::characterRewardPerc);
    }
};

}  // namespace altar
