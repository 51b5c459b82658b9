/*
 * Picks which ad adapter serves a request and remembers which one holds the banner. Each show call
 * sorts the live adapters by that kind's waterfall and uses the first that is ready at that
 * moment, so readiness is asked anew each time. The readiness queries skip the sorting, since one
 * ready adapter is enough for them.
 */
#include "ads/ad_manager.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "ads/thread_save_executor.h"
#include "platform/world/world.h"

namespace altar {

Handle<AdManager> AdManager::Instance;

namespace {
constexpr std::size_t kNotInWaterfall = 999;
}

std::vector<std::string> AdManager::DefaultWaterfall() {
    return {"AdMob", "IronSource", "OtherNetwork", "Vungle", "YandexAds"};
}

void AdManager::onCreate() {
    // A duplicate leaves before touching Instance, so the first manager stays registered and its
    // object stays the one kept across scenes.
    if (Instance && Instance.get() != this) {
        world().destroy(object());
        return;
    }
    Instance = this;
    world().keepAcrossScenes(object());
    ThreadSaveExecutor::Ensure(world());
}

void AdManager::onStart() {
    if (AutoInitialize) {
        Initialize();
    }
}

void AdManager::Initialize() {
    Event("Initialize");
    for (const auto& adapter : Adapters) {
        if (AdAdapter* a = adapter.get()) {
            a->Initialize();
        }
    }
}

bool AdManager::IsReadyInterstitial() const {
    return std::any_of(Adapters.begin(), Adapters.end(),
                       [](const Handle<AdAdapter>& a) { return a && a->IsReadyInterstitial(); });
}

bool AdManager::IsReadyRewarded() const {
    return std::any_of(Adapters.begin(), Adapters.end(),
                       [](const Handle<AdAdapter>& a) { return a && a->IsReadyRewarded(); });
}

bool AdManager::IsReadyBanner() const {
    return std::any_of(Adapters.begin(), Adapters.end(),
                       [](const Handle<AdAdapter>& a) { return a && a->IsReadyBanner(); });
}

std::vector<AdAdapter*> AdManager::OrderAdapters(const std::vector<std::string>& waterfall) const {
    std::vector<std::pair<std::size_t, AdAdapter*>> keyed;
    for (const auto& handle : Adapters) {
        AdAdapter* a = handle.get();
        if (a == nullptr) {
            continue;
        }
        // Adapters with no name or an unlisted one keep this key, which is above every index of a
        // waterfall of up to 999 names, so they come last but can still show.
        std::size_t key = kNotInWaterfall;
        if (const auto name = a->ProviderName()) {
            const auto at = std::find(waterfall.begin(), waterfall.end(), *name);
            if (at != waterfall.end()) {
                key = static_cast<std::size_t>(at - waterfall.begin());
            }
        }
        keyed.emplace_back(key, a);
    }
    // Stable, so equal keys keep the order of Adapters. With the default waterfall, a list of
    // Vungle, a nameless adapter and AdMob gets the keys 3, 999 and 0 and comes out as AdMob,
    // Vungle, nameless.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<AdAdapter*> out;
    out.reserve(keyed.size());
    for (const auto& [key, a] : keyed) {
        out.push_back(a);
    }
    return out;
}

std::optional<std::string> AdManager::ShowInterstitial() {
    for (AdAdapter* a : OrderAdapters(WaterfallInterstitial)) {
        if (a->IsReadyInterstitial()) {
            const auto name = a->ProviderName();
            Event("ShowInterstitial", "Provider", name.value_or(""));
            a->ShowInterstitial();
            return name.value_or("");
        }
    }
    log().warning("Interstitial not ready.");
    return std::nullopt;
}

std::optional<std::string> AdManager::ShowRewarded(AdAdapter::RewardCallback callback) {
    for (AdAdapter* a : OrderAdapters(WaterfallRewarded)) {
        if (a->IsReadyRewarded()) {
            const auto name = a->ProviderName();
            Event("ShowRewarded", "Provider", name.value_or(""));
            // Moving inside the loop is fine because the function returns right after; if no
            // adapter is ready, the callback is dropped without being called.
            a->ShowRewarded(std::move(callback));
            return name.value_or("");
        }
    }
    log().warning("Rewarded not ready.");
    return std::nullopt;
}

std::optional<std::string> AdManager::ShowRewarded(std::function<void()> callback) {
    // The wrapper itself is never empty, so the adapter counts a reward as pending even when the
    // caller passed an empty function; the check inside covers that case.
    return ShowRewarded(AdAdapter::RewardCallback(
        [callback = std::move(callback)](const std::string&, const std::string&, float) {
            if (callback) {
                callback();
            }
        }));
}

std::optional<std::string> AdManager::ShowBanner() {
    AdAdapter* chosen = nullptr;
    for (AdAdapter* a : OrderAdapters(WaterfallBanner)) {
        if (a->IsReadyBanner()) {
            chosen = a;
            break;
        }
    }
    // Hides the earlier banner when another adapter takes over or none is ready, so two adapters
    // don't show banners at once. If the same adapter is chosen again it isn't hidden first.
    if (AdAdapter* shown = _bannerAdapter.get(); shown != nullptr && shown != chosen) {
        shown->HideBanner();
    }
    _bannerAdapter = chosen;
    if (chosen == nullptr) {
        log().warning("Banner not ready.");
        return std::nullopt;
    }
    const auto name = chosen->ProviderName();
    Event("ShowBanner", "Provider", name.value_or(""));
    chosen->ShowBanner();
    return name.value_or("");
}

void AdManager::HideBanner() {
    // The handle is kept after hiding, so bannerAdapter() still names the last adapter used.
    if (AdAdapter* shown = _bannerAdapter.get()) {
        shown->HideBanner();
    }
}

}  // namespace altar
