#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_adapter.h"
#include "ads/logger.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace altar {

// The one entry point for ads: whether an ad of a kind is ready at any adapter, and showing
// one through the first ready adapter in that kind's order of preference (its waterfall).
// One for the whole run: a second manager removes its own object.
class AdManager : public Component, public Logger {
  public:
    std::vector<Handle<AdAdapter>> Adapters;
    bool AutoInitialize = true;
    std::vector<std::string> WaterfallInterstitial = DefaultWaterfall();
    std::vector<std::string> WaterfallRewarded = DefaultWaterfall();
    std::vector<std::string> WaterfallBanner = DefaultWaterfall();

    static Handle<AdManager> Instance;

    template <class F>
    static void describe(F& f) {
        f.field("Adapters", &AdManager::Adapters);
        f.field("AutoInitialize", &AdManager::AutoInitialize);
        f.field("WaterfallInterstitial", &AdManager::WaterfallInterstitial);
        f.field("WaterfallRewarded", &AdManager::WaterfallRewarded);
        f.field("WaterfallBanner", &AdManager::WaterfallBanner);
        f.action("Initialize", &AdManager::Initialize);
        f.action("HideBanner", &AdManager::HideBanner);
    }

    // The five provider names every waterfall starts with.
    static std::vector<std::string> DefaultWaterfall();

    void onCreate() override;
    void onStart() override;

    void Initialize();
    bool IsReadyInterstitial() const;
    bool IsReadyRewarded() const;
    bool IsReadyBanner() const;
    // Each returns the provider name of the adapter that shows, or nullopt when none was
    // ready (after its warning).
    std::optional<std::string> ShowInterstitial();
    std::optional<std::string> ShowRewarded(std::function<void()> callback);
    std::optional<std::string> ShowRewarded(AdAdapter::RewardCallback callback);
    std::optional<std::string> ShowBanner();
    void HideBanner();
    // The live adapters, by their provider name's place in `waterfall` (999 when it is not
    // there), ties in list order.
    std::vector<AdAdapter*> OrderAdapters(const std::vector<std::string>& waterfall) const;

    AdAdapter* bannerAdapter() const { return _bannerAdapter.get(); }

  protected:
    Log& EventLog() const override { return log(); }

  private:
    Handle<AdAdapter> _bannerAdapter;
};

}  // namespace altar
