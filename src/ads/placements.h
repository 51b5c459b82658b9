#pragma once

#include <string>

namespace altar {

// The ad units of one platform build of an adapter, and which of them load once the
// adapter has initialised.
struct Placements {
    bool LoadInterstitial = true;
    std::string Interstitial;
    bool LoadRewarded = true;
    std::string Rewarded;
    bool LoadBanner = true;
    std::string Banner;

    template <class F>
    static void describe(F& f) {
        f.field("LoadInterstitial", &Placements::LoadInterstitial);
        f.field("Interstitial", &Placements::Interstitial);
        f.field("LoadRewarded", &Placements::LoadRewarded);
        f.field("Rewarded", &Placements::Rewarded);
        f.field("LoadBanner", &Placements::LoadBanner);
        f.field("Banner", &Placements::Banner);
    }
};

}  // namespace altar
