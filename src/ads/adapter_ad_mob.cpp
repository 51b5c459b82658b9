/*
 * Runs one ad network through the AdSdk service, from consent and start-up to loading, showing and
 * reloading ads. Start-up is a chain in which each step begins the next from its callback, and its
 * last step requests the enabled formats. SDK callbacks only queue work through onMain, so the
 * adapter's state changes on the main thread and work for a destroyed adapter is dropped. Ads are
 * held as ids, with 0 for none: a request destroys the held ad, and a finished load stores the new
 * one. Closing a full-screen ad requests its successor.
 */
#include "ads/adapter_ad_mob.h"

#include <utility>

#include "ads/thread_save_executor.h"
#include "platform/world/world.h"

namespace altar {

// Set when a load succeeds and cleared by ResetStaticData. The interstitial and rewarded readiness
// checks don't read them; they go by the held id and CanShowAd.
bool AdapterAdMob::InterstitialLoaded = false;
bool AdapterAdMob::RewardedAdLoaded = false;
bool AdapterAdMob::BannerLoaded = false;
Handle<AdapterAdMob> AdapterAdMob::Instance;

namespace {

// Runs `work` on the main thread with the adapter, if it still lives then.
template <class Work>
void onMain(Handle<AdapterAdMob> self, Work work) {
    // The handle is resolved inside the task, not when it is queued, because the adapter may be
    // destroyed while the task waits.
    ThreadSaveExecutor::Execute([self = std::move(self), work = std::move(work)]() mutable {
        if (AdapterAdMob* adapter = self.get()) {
            work(*adapter);
        }
    });
}

std::string errorText(const std::optional<AdError>& error) {
    return error ? error->message : std::string();
}

}  // namespace

void AdapterAdMob::ResetStaticData() {
    InterstitialLoaded = false;
    RewardedAdLoaded = false;
    BannerLoaded = false;
    // Clears only the handle; the adapter it pointed to is not destroyed.
    Instance = nullptr;
}

void AdapterAdMob::onCreate() {
    // The base call makes sure the executor exists, and every onMain call depends on it.
    AdAdapter::onCreate();
    selfAdMob_ = this;
    Instance = this;
}

void AdapterAdMob::onDestroy() {
    if (BannerView != 0) {
        if (AdSdk* s = sdk()) {
            s->DestroyAd(BannerView);
        }
        // The id is cleared even if the SDK service is already gone, as 0 is what marks the view
        // as no longer held.
        BannerView = 0;
    }
}

AdSdk* AdapterAdMob::sdk() const {
    return world().service<AdSdk>();
}

void AdapterAdMob::ThreadSaveEvent(std::string eventName) const {
    onMain(me(), [eventName = std::move(eventName)](AdapterAdMob& a) { a.Event(eventName); });
}

void AdapterAdMob::ThreadSaveEvent(std::string eventName, std::string paramName,
                                   LogValue paramValue) const {
    // Captures copies, since the task may run after this call has returned and its parameters are
    // gone. Only the adapter passed in is used, so `this` is not captured.
    onMain(me(), [=](AdapterAdMob& a) { a.Event(eventName, paramName, paramValue); });
}

void AdapterAdMob::ThreadSaveEvent(std::string eventName, std::string paramName1,
                                   LogValue paramValue1, std::string paramName2,
                                   LogValue paramValue2) const {
    onMain(me(), [=](AdapterAdMob& a) {
        a.Event(eventName, paramName1, paramValue1, paramName2, paramValue2);
    });
}

// ---- initialisation ---------------------------------------------------------------------

void AdapterAdMob::Initialize() {
    // The flag is set at the end of the chain, in OnInitialized, so after a chain that stopped
    // early Initialize can be called again.
    if (Initialized) {
        return;
    }
    AdSdk* s = sdk();
    if (s == nullptr) {
        log().error("AdapterAdMob: no ad network");
        return;
    }
    Event("Initialize");
    s->RequestConsentInfoUpdate([self = me()](const std::optional<AdError>& error) {
        onMain(self, [error](AdapterAdMob& a) { a.OnConsentInfoUpdated(error); });
    });
}

void AdapterAdMob::OnConsentInfoUpdated(const std::optional<AdError>& error) {
    Event("OnConsentInfoUpdated", "ConsentError", errorText(error));
    AdSdk* s = sdk();
    // A consent error ends the chain here: Initialized stays false and no ad is requested.
    if (error || s == nullptr) {
        return;
    }
    s->LoadAndShowConsentFormIfRequired([self = me()](const std::optional<AdError>& formError) {
        onMain(self, [formError](AdapterAdMob& a) { a.OnConsentFormDone(formError); });
    });
}

void AdapterAdMob::OnConsentFormDone(const std::optional<AdError>& error) {
    Event("OnLoadAndShowConsentFormIfRequired", "FormError", errorText(error));
    AdSdk* s = sdk();
    // Unlike the step before, an error from the form is only logged. CanRequestAds alone decides
    // whether start-up goes on, so it can continue after a form error.
    if (s == nullptr || !s->CanRequestAds()) {
        return;
    }
    s->InitializeSdk([self = me()](const AdapterStatusMap& status) {
        onMain(self, [status](AdapterAdMob& a) { a.OnInitialized(status); });
    });
}

void AdapterAdMob::OnInitialized(const AdapterStatusMap& status) {
    Event("OnInitialized");
    Initialized = true;
    const altar::Placements& p = Placements();
    // A format needs both its load switch and a placement id; with the switch on and an empty id,
    // nothing is requested.
    if (p.LoadInterstitial && !p.Interstitial.empty()) {
        RequestInterstitial();
    }
    if (p.LoadRewarded && !p.Rewarded.empty()) {
        RequestRewardedAd();
    }
    if (p.LoadBanner && !p.Banner.empty()) {
        RequestBanner();
    }
    // The app-open ad has its own settings beside Placements, but follows the same rule of switch
    // and id.
    if (AndroidAppOpen.Load && !AndroidAppOpen.PlacementId.empty()) {
        RequestAppOpen();
    }
    for (const auto& [adapterClass, state] : status) {
        Event(state == AdapterState::Ready ? "AdapterReady" : "AdapterNotReady", "Adapter",
              adapterClass);
    }
}

// ---- loading ----------------------------------------------------------------------------

void AdapterAdMob::RequestInterstitial() {
    AdSdk* s = sdk();
    if (s == nullptr) {
        return;
    }
    // Clearing the id at once makes IsReadyInterstitial answer false until the new load reports
    // back. After an ad is closed this same step destroys the used one.
    if (Interstitial != 0) {
        s->DestroyAd(Interstitial);
        Interstitial = 0;
    }
    s->LoadAd(AdFormat::Interstitial, Placements().Interstitial,
              s->NewRequest({std::string(kRequestKeyword)}),
              [self = me()](AdId ad, const std::optional<AdError>& error) {
                  onMain(self, [ad, error](AdapterAdMob& a) {
                      a.OnFullScreenLoaded(AdFormat::Interstitial, ad, error);
                  });
              });
}

void AdapterAdMob::RequestRewardedAd() {
    AdSdk* s = sdk();
    if (s == nullptr) {
        return;
    }
    // As with the interstitial, the used or unused ad goes first, so a rewarded ad is not ready
    // again until its replacement arrives.
    if (RewardedAd != 0) {
        s->DestroyAd(RewardedAd);
        RewardedAd = 0;
    }
    s->LoadAd(AdFormat::Rewarded, Placements().Rewarded,
              s->NewRequest({std::string(kRequestKeyword)}),
              [self = me()](AdId ad, const std::optional<AdError>& error) {
                  onMain(self, [ad, error](AdapterAdMob& a) {
                      a.OnFullScreenLoaded(AdFormat::Rewarded, ad, error);
                  });
              });
}

void AdapterAdMob::RequestAppOpen() {
    AdSdk* s = sdk();
    if (s == nullptr) {
        return;
    }
    if (AppOpenAd != 0) {
        s->DestroyAd(AppOpenAd);
        AppOpenAd = 0;
    }
    s->LoadAd(AdFormat::AppOpen, AndroidAppOpen.PlacementId, s->NewRequest({}),
              [self = me()](AdId ad, const std::optional<AdError>& error) {
                  onMain(self, [ad, error](AdapterAdMob& a) {
                      a.OnFullScreenLoaded(AdFormat::AppOpen, ad, error);
                  });
              });
}

// Shared end of the three full-screen loads, run on the main thread. The format picks the event
// names and the member that receives the id; a failed load leaves that member as it was and starts
// no new request.
void AdapterAdMob::OnFullScreenLoaded(AdFormat format, AdId ad,
                                      const std::optional<AdError>& error) {
    const char* failed = format == AdFormat::Interstitial ? "OnInterstitialFailedToLoad"
                         : format == AdFormat::Rewarded   ? "OnRewardedAdFailedToLoad"
                                                          : "OnAppOpenAdFailedToLoad";
    const char* loaded = format == AdFormat::Interstitial ? "OnInterstitialLoaded"
                         : format == AdFormat::Rewarded   ? "OnRewardedAdLoaded"
                                                          : "OnAppOpenAdLoaded";
    AdSdk* s = sdk();
    // An id of 0 counts as a failure even without an error, and is then logged as "no ad".
    if (ad == 0 || error || s == nullptr) {
        Event(failed, "Error", error ? error->message : std::string("no ad"));
        return;
    }
    AdId& held = format == AdFormat::Interstitial ? Interstitial
                 : format == AdFormat::Rewarded   ? RewardedAd
                                                  : AppOpenAd;
    // Two requests can overlap, both starting with nothing held. If the first brings ad 4 and the
    // second ad 7, ad 4 is destroyed here and 7 is kept; without this, ad 4 would be left in the
    // SDK with no one holding its id.
    if (held != 0 && held != ad) {
        s->DestroyAd(held);
    }
    held = ad;
    // Interstitial and rewarded ads get their close handler as soon as they load, so each closed
    // ad requests the next. App-open ads get theirs in ShowAppOpen.
    if (format == AdFormat::Interstitial) {
        InterstitialLoaded = true;
        s->OnAdClosed(
            ad, [self = me()] { onMain(self, [](AdapterAdMob& a) { a.RequestInterstitial(); }); });
    } else if (format == AdFormat::Rewarded) {
        RewardedAdLoaded = true;
        s->OnAdClosed(
            ad, [self = me()] { onMain(self, [](AdapterAdMob& a) { a.RequestRewardedAd(); }); });
    }
    Event(loaded, "MediationAdapter", s->MediationAdapterClassName(ad));
}

void AdapterAdMob::RequestBanner() {
    AdSdk* s = sdk();
    if (s == nullptr) {
        return;
    }
    if (BannerView != 0) {
        s->DestroyAd(BannerView);
        BannerView = 0;
    }
    // The view has its id before anything is loaded, so BannerView being non-zero does not mean
    // that a banner has arrived.
    BannerView = s->CreateBannerView(
        Placements().Banner, s->AnchoredAdaptivePortraitSize(s->ScreenWidth()), BannerPosition);
    // The callback keeps its own copy, because BannerView may hold another id by the time the load
    // finishes.
    const AdId view = BannerView;
    s->LoadBanner(
        view, s->NewRequest({std::string(kRequestKeyword)}),
        [self = me(), view] {
            onMain(self, [view](AdapterAdMob& a) {
                // The service is looked up again, as it may be gone when the queued task runs; the
                // event then carries an empty adapter name.
                AdSdk* network = a.sdk();
                a.Event(
                    "OnBannerAdLoaded", "MediationAdapter",
                    network != nullptr ? network->MediationAdapterClassName(view) : std::string());
                BannerLoaded = true;
            });
        },
        [self = me()](const AdError& error) {
            onMain(self, [message = error.message](AdapterAdMob& a) {
                a.Event("OnBannerFailedToLoad", "Error", message);
            });
        });
    // Keeps the new view hidden while it loads, so that it waits for ShowBanner.
    s->HideBanner(view);
}

// ---- readiness and shows ----------------------------------------------------------------

bool AdapterAdMob::IsReadyInterstitial() {
    AdSdk* s = sdk();
    // The order matters: CanShowAd is reached only with a held id and a live service.
    return Interstitial != 0 && s != nullptr && s->CanShowAd(Interstitial);
}

bool AdapterAdMob::IsReadyRewarded() {
    AdSdk* s = sdk();
    return RewardedAd != 0 && s != nullptr && s->CanShowAd(RewardedAd);
}

void AdapterAdMob::ShowInterstitial() {
    Event("ShowInterstitial");
    if (AdSdk* s = sdk(); s != nullptr && Interstitial != 0) {
        // The id stays held after the show; the close handler set at load time destroys the ad and
        // requests the next.
        s->ShowAd(Interstitial);
    }
}

void AdapterAdMob::ShowRewarded(RewardCallback rewardAction) {
    Event("ShowRewarded");
    // The callback must be stored before the ad is shown, since GiveReward does nothing when it
    // finds none pending.
    AdAdapter::ShowRewarded(std::move(rewardAction));
    AdSdk* s = sdk();
    if (s == nullptr || RewardedAd == 0) {
        return;
    }
    s->ShowRewardedAd(RewardedAd, [self = me()](const std::string& type, double amount) {
        onMain(self, [type, amount](AdapterAdMob& a) {
            a.Event("OnRewardedAdUserEarnedReward", "Reward", type, "Amount", amount);
            // GiveReward hands the callback to the executor once more. The SDK's double amount is
            // narrowed to the float that the callback takes.
            a.GiveReward(type, static_cast<float>(amount));
        });
    });
}

void AdapterAdMob::ShowBanner() {
    Event("ShowBanner");
    if (AdSdk* s = sdk(); s != nullptr && BannerView != 0) {
        s->ShowBanner(BannerView);
    }
}

void AdapterAdMob::HideBanner() {
    Event("HideBanner");
    if (AdSdk* s = sdk(); s != nullptr && BannerView != 0) {
        // The view is hidden, not destroyed, so ShowBanner can bring it back without another load.
        s->HideBanner(BannerView);
    }
}

void AdapterAdMob::ShowAppOpen() {
    Event("ShowAppOpen");
    AdSdk* s = sdk();
    if (s == nullptr || AppOpenAd == 0) {
        return;
    }
    const Handle<AdapterAdMob> self = me();
    // The handlers are registered before ShowAd so that no event of this show is missed. A show
    // ends in failure or closing, and both drop the ad and request a new one.
    AppOpenHandlers handlers;
    handlers.failed = [self](const AdError& error) {
        onMain(self, [message = error.message](AdapterAdMob& a) {
            a.Event("OnAdFullScreenContentFailed", "Error", message);
            a.dropAppOpen();
            a.RequestAppOpen();
        });
    };
    handlers.opened = [self] {
        onMain(self, [](AdapterAdMob& a) {
            a.Event("OnAdFullScreenContentOpened");
            // Marks an app-open ad as on screen, from the opened event until the closed one.
            a._present = true;
        });
    };
    handlers.impression = [self] {
        onMain(self, [](AdapterAdMob& a) { a.Event("OnAdImpressionRecorded"); });
    };
    // The paid value is ignored; the event records only that a payment was reported.
    handlers.paid = [self](std::int64_t) {
        onMain(self, [](AdapterAdMob& a) { a.Event("OnAdPaid"); });
    };
    s->SetAppOpenHandlers(AppOpenAd, std::move(handlers));
    s->OnAdClosed(AppOpenAd, [self] {
        onMain(self, [](AdapterAdMob& a) {
            a.Event("OnAdFullScreenContentClosed");
            a._present = false;
            // Dropping first sets the id to 0, so RequestAppOpen finds nothing left to destroy.
            a.dropAppOpen();
            a.RequestAppOpen();
        });
    });
    s->ShowAd(AppOpenAd);
}

void AdapterAdMob::dropAppOpen() {
    if (AppOpenAd != 0) {
        if (AdSdk* s = sdk()) {
            s->DestroyAd(AppOpenAd);
        }
        // Cleared even without a service, so the old id is not shown or destroyed again.
        AppOpenAd = 0;
    }
}

}  // namespace altar
