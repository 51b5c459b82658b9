#pragma once

#include <cstdint>
#include <string>

#include "platform/content/text_asset.h"

namespace altar {

// Settings of the daily challenges: where new challenge sets come from (0: the simulated
// server drawing from the shipped pool `jsonFile`, 1: the outside server at `hostUrl`).
struct DailyChallengesProps {
    bool useDailyChallenges = false;
    std::int32_t tabType = 0;
    const TextAsset* jsonFile = nullptr;
    std::string hostUrl;

    template <class F>
    static void describe(F& f) {
        f.field("useDailyChallenges", &DailyChallengesProps::useDailyChallenges);
        f.field("tabType", &DailyChallengesProps::tabType);
        f.field("jsonFile", &DailyChallengesProps::jsonFile);
        f.field("hostUrl", &DailyChallengesProps::hostUrl);
    }
};

}  // namespace altar
