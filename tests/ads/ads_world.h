#pragma once

#include <string>

#include "ads/ad_manager.h"
#include "ads/adapter_ad_mob.h"
#include "platform/adsdk/simulated_ad_network.h"
#include "support/game_world.h"

namespace altar::testing {

// A game world with the simulated ad network (paced: answers fall due `latency` frames after
// their request) exposed as the ad SDK.
struct AdsWorld : GameWorld {
    SimulatedAdNetwork& network;

    explicit AdsWorld(AdNetworkSettings settings = {})
        : network(world.addService<SimulatedAdNetwork>(world, std::move(settings))) {
        world.exposeService<AdSdk>(network);
    }

    // An AdMob adapter with every placement set.
    AdapterAdMob& addAdMob(const std::string& name = "AdMob") {
        auto& a = world.createObject(name).addComponent<AdapterAdMob>();
        a.AndroidPlacements.Interstitial = "unit-interstitial";
        a.AndroidPlacements.Rewarded = "unit-rewarded";
        a.AndroidPlacements.Banner = "unit-banner";
        a.AndroidAppOpen = {true, "unit-app-open"};
        return a;
    }
    // Enough frames for the consent chain, the initialisation and the first loads.
    void settle() { run(4 * (network.settings().latencyFrames + 1)); }
    bool logged(std::string_view text) { return world.log().contains(text); }
    std::size_t loadsOf(std::string_view kind) const {
        std::size_t n = 0;
        for (const auto& l : network.loads()) {
            n += l.kind == kind ? 1 : 0;
        }
        return n;
    }
};

}  // namespace altar::testing
