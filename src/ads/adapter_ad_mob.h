#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ads/ad_adapter.h"
#include "ads/custom_placement.h"
#include "platform/adsdk/ad_sdk.h"
#include "platform/core/handle.h"

namespace altar {

// The working adapter over the AdMob network's SDK and its consent component (the world's
// AdSdk service). It asks for consent, initialises the SDK, keeps one interstitial, one
// rewarded ad, one banner and one app-open ad loaded, shows them, and loads the next full-
// screen ad of a kind once the last one closed.
//
// The SDK answers on threads of its own. Its callbacks touch nothing here: each queues a task
// through the executor that carries a handle to this adapter, and the task does the work (held
// ads, flags, `Initialized`, the log lines) on the main thread, or nothing once the adapter is
// gone.
class AdapterAdMob : public AdAdapter {
  public:
    AdPosition BannerPosition = AdPosition::Bottom;
    AdId Interstitial = 0;
    AdId RewardedAd = 0;
    AdId BannerView = 0;
    // Set when any ad of the kind has loaded; never cleared while the world runs.
    static bool InterstitialLoaded;
    static bool RewardedAdLoaded;
    static bool BannerLoaded;  // also the banner's readiness
    static Handle<AdapterAdMob> Instance;
    CustomPlacement AndroidAppOpen;
    CustomPlacement IOSAppOpen;
    AdId AppOpenAd = 0;
    bool _present = false;  // an app-open ad is on screen

    // The one keyword every request but the app-open one carries.
    static constexpr std::string_view kRequestKeyword = "crafting-game";

    template <class F>
    static void describe(F& f) {
        AdAdapter::describe(f);
        f.field("BannerPosition", &AdapterAdMob::BannerPosition);
        f.field("AndroidAppOpen", &AdapterAdMob::AndroidAppOpen);
        f.field("IOSAppOpen", &AdapterAdMob::IOSAppOpen);
        f.action("ShowAppOpen", &AdapterAdMob::ShowAppOpen);
    }

    static void ResetStaticData();

    std::optional<std::string> ProviderName() const override { return std::string("AdMob"); }
    void Initialize() override;
    bool IsReadyInterstitial() override;
    bool IsReadyRewarded() override;
    bool IsReadyBanner() override { return BannerLoaded; }
    void ShowInterstitial() override;
    void ShowRewarded(RewardCallback rewardAction) override;
    void ShowBanner() override;
    void HideBanner() override;

    bool IsReadyAppOpen() const { return AppOpenAd != 0 && !_present; }
    void ShowAppOpen();
    const CustomPlacement& AppOpenPlacement() const { return AndroidAppOpen; }

    // Queue an Event line for the main thread; callable from any thread while the adapter
    // lives.
    void ThreadSaveEvent(std::string eventName) const;
    void ThreadSaveEvent(std::string eventName, std::string paramName, LogValue paramValue) const;
    void ThreadSaveEvent(std::string eventName, std::string paramName1, LogValue paramValue1,
                         std::string paramName2, LogValue paramValue2) const;

    void RequestInterstitial();
    void RequestRewardedAd();
    void RequestBanner();
    void RequestAppOpen();

    void onCreate() override;
    void onDestroy() override;

  private:
    AdSdk* sdk() const;
    Handle<AdapterAdMob> me() const { return selfAdMob_; }
    // The steps of the chain, each on the main thread.
    void OnConsentInfoUpdated(const std::optional<AdError>& error);
    void OnConsentFormDone(const std::optional<AdError>& error);
    void OnInitialized(const AdapterStatusMap& status);
    void OnFullScreenLoaded(AdFormat format, AdId ad, const std::optional<AdError>& error);
    // The app-open ad is released and forgotten.
    void dropAppOpen();

    // Taken on the main thread at creation, so other threads only ever copy it.
    Handle<AdapterAdMob> selfAdMob_;
};

}  // namespace altar
