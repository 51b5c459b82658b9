#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/adsdk/ad_network_settings.h"
#include "platform/adsdk/ad_sdk.h"
#include "platform/adsdk/callback_threads.h"
#include "platform/core/handle.h"
#include "platform/world/frame_system.h"

namespace altar {

class World;
class SceneObject;

// An ad network that testers steer (AdNetworkSettings), standing in for a real one. Every
// callback runs on one of its own threads. In the paced mode (the game's) a callback falls due
// `latency` frames after its request; in the main-thread-work phase of that frame the main
// thread hands it to a callback thread and waits until it has returned, so a run and its
// replay see every callback in the same frame. The free-running mode lets the threads answer
// on their own after about as much real time, for tests of the code that receives them.
//
// A full-screen ad is an overlay "AdOverlay" with a close control "AdOverlay/Close"; a
// rewarded ad earns its reward once it has been on screen for `watch-seconds` of real time,
// so closing it earlier earns nothing. The banner is a strip "AdBanner" at its anchor.
class SimulatedAdNetwork final : public FrameSystem, public AdSdk {
  public:
    enum class Pace { Frames, FreeRunning };

    // What a load asked for, kept for testers.
    struct LoadRecord {
        std::string kind;  // "interstitial", "rewarded", "app-open", "banner"
        std::string unitId;
        std::vector<std::string> keywords;
    };

    SimulatedAdNetwork(World& world, AdNetworkSettings settings = {}, Pace pace = Pace::Frames);
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    // A script's `sim ads KEY VALUE`: later requests follow the new setting.
    bool set(std::string_view key, std::string_view value, std::string* why = nullptr);
    const AdNetworkSettings& settings() const { return settings_; }
    // Ends the callback threads; answers not yet given are dropped. The program calls it
    // before it shuts the world down.
    void stop();

    // ---- AdSdk ----
    void RequestConsentInfoUpdate(ErrorDone done) override;
    void LoadAndShowConsentFormIfRequired(ErrorDone done) override;
    bool CanRequestAds() const override;
    void InitializeSdk(std::function<void(const AdapterStatusMap&)> done) override;
    void LoadAd(AdFormat format, const std::string& unitId, const AdRequest& request,
                LoadDone done) override;
    bool CanShowAd(AdId ad) const override;
    void ShowAd(AdId ad) override;
    void ShowRewardedAd(AdId ad, std::function<void(const std::string&, double)> earned) override;
    void OnAdClosed(AdId ad, std::function<void()> closed) override;
    void SetAppOpenHandlers(AdId ad, AppOpenHandlers handlers) override;
    std::string MediationAdapterClassName(AdId ad) const override;
    void DestroyAd(AdId ad) override;
    std::int32_t ScreenWidth() const override { return screenWidth_; }
    AdSize AnchoredAdaptivePortraitSize(std::int32_t width) const override;
    AdId CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) override;
    void LoadBanner(AdId view, const AdRequest& request, std::function<void()> loaded,
                    std::function<void(const AdError&)> failed) override;
    void ShowBanner(AdId view) override;
    void HideBanner(AdId view) override;

    void onMainThreadWork(World& world) override;

    // ---- for testers ----
    void setScreenWidth(std::int32_t width) { screenWidth_ = width; }
    // The full-screen ad on screen, 0 when none.
    AdId shownAd() const { return shown_.ad; }
    // Closes the full-screen ad on screen, as its close control does.
    void closeShownAd();
    bool bannerVisible() const;
    // Ads and banner views not destroyed.
    std::size_t liveAds() const;
    const std::vector<LoadRecord>& loads() const { return loads_; }
    // Answers given but not yet run (paced mode).
    std::size_t answersDue() const { return due_.size(); }

  private:
    enum class Kind { Interstitial, Rewarded, AppOpen, Banner };
    struct Ad {
        Kind kind;
        std::string unitId;
        bool used = false;     // shown once: a full-screen ad shows only once
        bool visible = false;  // a banner on screen
        std::function<void()> closed;
        AppOpenHandlers appOpen;
    };
    struct Shown {
        AdId ad = 0;
        float watchLeft = 0;
        float closeLeft = 0;
        bool earned = false;
        std::function<void(const std::string&, double)> onEarned;
    };
    struct Due {
        std::int64_t frame;
        std::function<void()> call;
    };

    // Schedules a callback: `latency` frames on in the paced mode.
    void answer(std::function<void()> call);
    void openOverlay(Kind kind);
    void updateBanner(const Ad& banner);
    const Ad* find(AdId ad) const;
    Ad* find(AdId ad);

    World& world_;
    AdNetworkSettings settings_;
    Pace pace_;
    CallbackThreads threads_;
    std::unordered_map<AdId, Ad> ads_;
    AdId nextId_ = 1;
    Shown shown_;
    Handle<SceneObject> overlay_;
    Handle<SceneObject> bannerStrip_;
    std::vector<Due> due_;
    std::vector<LoadRecord> loads_;
    std::int32_t screenWidth_ = 720;
};

}  // namespace altar
