#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/adsdk/ad_sdk.h"

namespace altar {

// How the simulated ad network behaves. Testers set it from a JSON file of the same keys
// (`--ads-sim FILE`, or the content's "ads/simulated_network.json") and from scripts
// (`sim ads KEY VALUE`). Keys and their values:
//   latency FRAMES                    frames from a request to its answer (1 to 600)
//   consent-error TEXT                the consent update fails with this message
//   form-error TEXT                   the consent form fails with this message
//   ads-allowed true|false            whether consent allows ads to be requested
//   interstitial-load-error TEXT      loads of that kind fail with this text; likewise
//   rewarded-load-error TEXT          rewarded-, banner- and app-open-load-error
//   watch-seconds SECONDS             how long a rewarded ad runs before it earns (0 to 600)
//   auto-close SECONDS                a full-screen ad closes itself after this long; 0: only
//                                     its close control closes it
//   app-open-show-error TEXT          showing an app-open ad fails with this text
//   mediation NAME:STATE,...          the mediation adapters at initialisation (ready,
//                                     not-ready)
//   serving-adapter NAME              the mediation adapter that serves every ad
//   reward-type TEXT, reward-amount N what a rewarded ad pays
// A text value of "none" clears that error.
struct AdNetworkSettings {
    std::int32_t latencyFrames = 3;
    std::string consentError;
    std::string formError;
    bool adsAllowed = true;
    std::string interstitialLoadError;
    std::string rewardedLoadError;
    std::string bannerLoadError;
    std::string appOpenLoadError;
    float watchSeconds = 2;
    float autoCloseSeconds = 0;
    std::string appOpenShowError;
    AdapterStatusMap mediation{{"SimulatedMediationAdapter", AdapterState::Ready}};
    std::string servingAdapter = "SimulatedMediationAdapter";
    std::string rewardType = "coins";
    double rewardAmount = 10;

    // False, with the reason in `why`, for an unknown key or a value it cannot take; the
    // settings are unchanged then.
    bool set(std::string_view key, std::string_view value, std::string* why = nullptr);
    // Applies every member of a JSON object (texts, numbers or booleans) through `set`. False
    // at the first member it cannot take, with the member's name in `why`; the members
    // before it stay applied.
    bool apply(std::string_view jsonText, std::string* why = nullptr);

    // The load error text of a kind; empty when loads of it succeed.
    const std::string& loadError(AdFormat format) const;
};

}  // namespace altar
