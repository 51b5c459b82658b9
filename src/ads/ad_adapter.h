#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "ads/logger.h"
#include "ads/placements.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace altar {

// One ad network behind the ad manager. The base is never ready and shows nothing; a working
// adapter overrides the nine operations. Keys and placements are per platform build; this
// build runs the Android ones.
class AdAdapter : public Component, public Logger {
  public:
    // (provider name, reward, amount)
    using RewardCallback = std::function<void(const std::string&, const std::string&, float)>;

    std::string AndroidKey;
    altar::Placements AndroidPlacements;
    std::string IOSKey;
    altar::Placements IOSPlacements;
    std::string providerName;  // behind ProviderName(); empty reads as none
    bool Initialized = false;

    template <class F>
    static void describe(F& f) {
        f.field("AndroidKey", &AdAdapter::AndroidKey);
        f.field("AndroidPlacements", &AdAdapter::AndroidPlacements);
        f.field("IOSKey", &AdAdapter::IOSKey);
        f.field("IOSPlacements", &AdAdapter::IOSPlacements);
        f.field("ProviderName", &AdAdapter::providerName);
        f.field("Initialized", &AdAdapter::Initialized);
    }

    const std::string& Key() const { return AndroidKey; }
    const altar::Placements& Placements() const { return AndroidPlacements; }

    virtual std::optional<std::string> ProviderName() const;
    virtual void Initialize() {}
    virtual bool IsReadyInterstitial() { return false; }
    virtual bool IsReadyRewarded() { return false; }
    virtual bool IsReadyBanner() { return false; }
    virtual void ShowInterstitial() {}
    virtual void ShowRewarded(RewardCallback rewardAction);
    virtual void ShowBanner() {}
    virtual void HideBanner() {}

    // The user earned the reward of the rewarded ad being shown. Any thread. The pending
    // callback is taken and cleared in one locked step, so of two reports only the first
    // pays; it runs on the main thread through the executor, and not at all once this
    // adapter is gone.
    void GiveReward(const std::string& reward, float amount);
    bool RewardPending() const;

    void onCreate() override;

  protected:
    Log& EventLog() const override { return log(); }
    // Taken on the main thread at creation; tasks carry copies of it, never `this`.
    Handle<AdAdapter> self_;

  private:
    mutable std::mutex rewardMutex_;
    RewardCallback RewardAction;
};

}  // namespace altar
