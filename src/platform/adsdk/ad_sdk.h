#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace altar {

// An error the ad network reports: a load that failed, a consent step that failed, a
// full-screen ad that could not be shown. `message` is its readable text.
struct AdError {
    std::string message;
};

// Where a banner is anchored on the screen.
enum class AdPosition : std::int32_t { Top = 0, Bottom = 1 };

// A banner's size in screen pixels.
struct AdSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The full-screen kinds of ad.
enum class AdFormat { Interstitial, Rewarded, AppOpen };

// The state of one mediation adapter once the network has initialised.
enum class AdapterState { NotReady, Ready };
using AdapterStatusMap = std::map<std::string, AdapterState>;

// What goes with every load: the keywords the ad is targeted by.
struct AdRequest {
    std::vector<std::string> keywords;
};

// A loaded full-screen ad or a banner view, as the network knows it; 0 is none.
using AdId = std::uint64_t;

// The notifications of an app-open ad besides its close.
struct AppOpenHandlers {
    std::function<void(const AdError&)> failed;  // it could not be shown
    std::function<void()> opened;
    std::function<void()> impression;
    std::function<void(std::int64_t)> paid;  // the value the impression earned
};

// What the game asks of a mobile ad network and its consent component. Every callback may
// run on a thread of the network's own; whoever receives one hands its work to the main
// thread. The calls themselves are made on the main thread.
class AdSdk {
  public:
    using ErrorDone = std::function<void(const std::optional<AdError>&)>;
    using LoadDone = std::function<void(AdId, const std::optional<AdError>&)>;

    virtual ~AdSdk() = default;

    // Consent: the information update, then the form where the user's region needs one.
    virtual void RequestConsentInfoUpdate(ErrorDone done) = 0;
    virtual void LoadAndShowConsentFormIfRequired(ErrorDone done) = 0;
    // Whether the consent given so far allows ads to be requested.
    virtual bool CanRequestAds() const = 0;
    // Answers once, with the state of every mediation adapter by class name.
    virtual void InitializeSdk(std::function<void(const AdapterStatusMap&)> done) = 0;

    virtual AdRequest NewRequest(std::vector<std::string> keywords) const {
        return AdRequest{std::move(keywords)};
    }
    // Answers once with the ad, or with 0 and the error.
    virtual void LoadAd(AdFormat format, const std::string& unitId, const AdRequest& request,
                        LoadDone done) = 0;
    virtual bool CanShowAd(AdId ad) const = 0;
    // Interstitial and app-open ads go full screen.
    virtual void ShowAd(AdId ad) = 0;
    // A rewarded ad goes full screen; `earned` runs with the reward's type and amount once the
    // user has earned it.
    virtual void ShowRewardedAd(AdId ad,
                                std::function<void(const std::string&, double)> earned) = 0;
    // Called once the full-screen ad has closed.
    virtual void OnAdClosed(AdId ad, std::function<void()> closed) = 0;
    virtual void SetAppOpenHandlers(AdId ad, AppOpenHandlers handlers) = 0;
    // The class name of the mediation adapter that served a loaded ad or banner.
    virtual std::string MediationAdapterClassName(AdId ad) const = 0;
    // Releases an ad or a banner view; later calls about it do nothing.
    virtual void DestroyAd(AdId ad) = 0;

    virtual std::int32_t ScreenWidth() const = 0;
    virtual AdSize AnchoredAdaptivePortraitSize(std::int32_t width) const = 0;
    virtual AdId CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) = 0;
    virtual void LoadBanner(AdId view, const AdRequest& request, std::function<void()> loaded,
                            std::function<void(const AdError&)> failed) = 0;
    virtual void ShowBanner(AdId view) = 0;
    virtual void HideBanner(AdId view) = 0;
};

}  // namespace altar
