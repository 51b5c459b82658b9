#pragma once

#include <string>

namespace altar {

// One achievement: its backend id, the progress made and whether the backend has confirmed
// the last reported progress.
struct Achievement {
    std::string name;
    std::string achievementId;
    float progress = 0;
    float maxProgress = 0;
    bool syncedWithGameService = false;

    template <class F>
    static void describe(F& f) {
        f.field("name", &Achievement::name);
        f.field("achievementId", &Achievement::achievementId);
        f.field("progress", &Achievement::progress);
        f.field("maxProgress", &Achievement::maxProgress);
        f.field("syncedWithGameService", &Achievement::syncedWithGameService);
    }
};

}  // namespace altar
