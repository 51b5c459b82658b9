/*
 * Runs AdapterAdMob against a simulated ad network and follows its four kinds of ad through
 * consent, loading, showing and closing. The usual path is to create the adapter, adjust it or the
 * network, call Initialize and then settle, so that delayed answers arrive and the tasks they
 * queue get run. Results are read from the readiness calls, the log and the network's record of
 * loads. Adjustments come before Initialize because they steer the answers that follow it.
 */
#include "ads/adapter_ad_mob.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ads_world.h"
#include "ads/thread_save_executor.h"

namespace altar::testing {
namespace {

TEST(AdapterAdMob, ConsentThenInitialisationThenTheFourLoadsWithTheirLogLines) {
    AdsWorld g;
    auto& ad = g.addAdMob();
    ad.Initialize();
    // Initialize only starts the sequence; the flag turns true once the network's answers have
    // been handled.
    EXPECT_FALSE(ad.Initialized);
    g.settle();
    EXPECT_TRUE(ad.Initialized);
    std::vector<std::string> lines;
    for (const auto& l : g.world.log().captured()) {
        // rfind from position 0 can match only at the start, so this is a prefix test. It keeps
        // other log lines out of the exact comparison below.
        if (l.text.rfind("AdapterAdMob.", 0) == 0)
            lines.push_back(l.text);
    }
    // The whole sequence is compared, so a missing, extra or reordered line fails. Nothing after
    // "ConsentError=" or "FormError=" means that the step reported no error.
    const std::vector<std::string> expected = {
        "AdapterAdMob.Initialize",
        "AdapterAdMob.OnConsentInfoUpdated: ConsentError=",
        "AdapterAdMob.OnLoadAndShowConsentFormIfRequired: FormError=",
        "AdapterAdMob.OnInitialized",
        "AdapterAdMob.AdapterReady: Adapter=SimulatedMediationAdapter",
        "AdapterAdMob.OnInterstitialLoaded: MediationAdapter=SimulatedMediationAdapter",
        "AdapterAdMob.OnRewardedAdLoaded: MediationAdapter=SimulatedMediationAdapter",
        "AdapterAdMob.OnBannerAdLoaded: MediationAdapter=SimulatedMediationAdapter",
        "AdapterAdMob.OnAppOpenAdLoaded: MediationAdapter=SimulatedMediationAdapter",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(ad.IsReadyInterstitial());
    EXPECT_TRUE(ad.IsReadyRewarded());
    EXPECT_TRUE(ad.IsReadyBanner());
    EXPECT_TRUE(ad.IsReadyAppOpen());
    // These flags are read through the class, not through this adapter.
    EXPECT_TRUE(AdapterAdMob::InterstitialLoaded);
    EXPECT_TRUE(AdapterAdMob::RewardedAdLoaded);
    // One fixed keyword per request, none for the app-open one.
    for (const auto& load : g.network.loads()) {
        if (load.kind == "app-open") {
            EXPECT_TRUE(load.keywords.empty());
        } else {
            EXPECT_EQ(load.keywords,
                      std::vector<std::string>{std::string(AdapterAdMob::kRequestKeyword)})
                << load.kind;
        }
    }
    // Initialised: a second call does nothing and logs nothing.
    const std::size_t before = g.world.log().captured().size();
    ad.Initialize();
    g.settle();
    EXPECT_EQ(g.world.log().captured().size(), before);
}

// A consent error stops the start. A form error is logged but initialisation goes on. Ads not
// being allowed stops it after the form, even though the form reported no error.
TEST(AdapterAdMob, ConsentAndPermissionFailuresStopOrGoOnAsTheyShould) {
    struct Case {
        const char* key;
        const char* value;
        bool initialized;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"consent-error", "No network", false,
         "AdapterAdMob.OnConsentInfoUpdated: ConsentError=No network"},
        {"form-error", "Form failed", true,
         "AdapterAdMob.OnLoadAndShowConsentFormIfRequired: FormError=Form failed"},
        {"ads-allowed", "false", false,
         "AdapterAdMob.OnLoadAndShowConsentFormIfRequired: FormError="},
    };
    for (const Case& c : cases) {
        AdsWorld g;
        // Asserted because a setting that was refused would leave the case testing the ordinary
        // path.
        ASSERT_TRUE(g.network.set(c.key, c.value));
        auto& ad = g.addAdMob();
        ad.Initialize();
        g.settle();
        // The second round gives a late initialisation time to appear, so a false flag means
        // stopped and not merely slow.
        g.settle();
        EXPECT_EQ(ad.Initialized, c.initialized) << c.key;
        EXPECT_TRUE(g.logged(c.line)) << c.key;
        EXPECT_EQ(g.logged("AdapterAdMob.OnInitialized"), c.initialized) << c.key;
        EXPECT_EQ(ad.IsReadyInterstitial(), c.initialized) << c.key;
        EXPECT_EQ(ad.IsReadyBanner(), c.initialized) << c.key;
    }
}

// Each of three kinds is turned off in a different way: no interstitial unit id, no rewarded load
// flag, no app-open load flag. The banner is left alone, and its single load shows that
// initialisation did happen.
TEST(AdapterAdMob, AKindWithoutUnitIdOrLoadFlagIsNeverRequested) {
    AdsWorld g;
    auto& ad = g.addAdMob();
    ad.AndroidPlacements.Interstitial.clear();
    ad.AndroidPlacements.LoadRewarded = false;
    ad.AndroidAppOpen.Load = false;
    ad.Initialize();
    g.settle();
    EXPECT_EQ(g.loadsOf("interstitial"), 0u);
    EXPECT_EQ(g.loadsOf("rewarded"), 0u);
    EXPECT_EQ(g.loadsOf("app-open"), 0u);
    EXPECT_EQ(g.loadsOf("banner"), 1u);
    EXPECT_FALSE(ad.IsReadyInterstitial());
    EXPECT_FALSE(ad.IsReadyRewarded());
    EXPECT_FALSE(ad.IsReadyAppOpen());
    EXPECT_TRUE(ad.IsReadyBanner());
}

TEST(AdapterAdMob, AFailedLoadIsLoggedAndNeverRetried) {
    AdsWorld g;
    ASSERT_TRUE(g.network.set("interstitial-load-error", "No fill"));
    auto& ad = g.addAdMob();
    ad.Initialize();
    g.settle();
    // Another round in which a retry would show up; the load count must still be 1.
    g.settle();
    EXPECT_TRUE(g.logged("AdapterAdMob.OnInterstitialFailedToLoad: Error=No fill"));
    EXPECT_EQ(g.loadsOf("interstitial"), 1u);
    EXPECT_FALSE(ad.IsReadyInterstitial());
    // The failure stays with its own kind; the rewarded ad has loaded as usual.
    EXPECT_TRUE(ad.IsReadyRewarded());
    EXPECT_FALSE(AdapterAdMob::InterstitialLoaded);
}

TEST(AdapterAdMob, AClosedInterstitialIsReplacedByAFreshOne) {
    AdsWorld g;
    auto& ad = g.addAdMob();
    ad.Initialize();
    g.settle();
    // Remembered so that the ad loaded after closing can be told from the one shown.
    const AdId first = ad.Interstitial;
    ad.ShowInterstitial();
    EXPECT_EQ(g.network.shownAd(), first);
    // Readiness ends as soon as the ad is shown, not only when it closes.
    EXPECT_FALSE(ad.IsReadyInterstitial());
    ASSERT_NE(g.world.findObject("AdOverlay/Close"), nullptr);
    g.network.closeShownAd();
    g.settle();
    EXPECT_EQ(g.loadsOf("interstitial"), 2u);
    EXPECT_NE(ad.Interstitial, first);
    EXPECT_TRUE(ad.IsReadyInterstitial());
}

TEST(AdapterAdMob, ARewardedAdPaysOnceWhenWatchedAndNothingWhenClosedEarly) {
    AdsWorld g;
    auto& ad = g.addAdMob();
    ad.Initialize();
    g.settle();
    std::vector<std::string> paid;
    // Each payment becomes one string such as "AdMob coins 10"; the cast to int keeps decimals out
    // of the text.
    auto pay = [&](const std::string& provider, const std::string& reward, float amount) {
        paid.push_back(provider + " " + reward + " " + std::to_string(static_cast<int>(amount)));
    };
    // Closed before the watch time: no reward, and a fresh ad is loaded all the same.
    ad.ShowRewarded(pay);
    g.run(10);
    g.network.closeShownAd();
    g.settle();
    EXPECT_TRUE(paid.empty());
    EXPECT_TRUE(ad.RewardPending());  // pending until the next show replaces it
    EXPECT_EQ(g.loadsOf("rewarded"), 2u);
    // The second show needs the replacement ad, so the test stops here without one.
    ASSERT_TRUE(ad.IsReadyRewarded());

    ad.ShowRewarded(pay);
    // The extra 0.2 seconds carries the run past the watch time, so frame steps cannot leave it
    // just short.
    g.runSeconds(g.network.settings().watchSeconds + 0.2f);
    g.settle();
    // Exactly one entry: the show that was closed early has not paid afterwards either, although
    // its reward was still pending.
    EXPECT_EQ(paid, std::vector<std::string>{"AdMob coins 10"});
    EXPECT_TRUE(g.logged("AdapterAdMob.OnRewardedAdUserEarnedReward: Reward=coins, Amount=10"));
    EXPECT_FALSE(ad.RewardPending());
}

TEST(AdapterAdMob, TheBannerStaysReadyWhenHiddenAndIsFreedWithTheAdapter) {
    AdsWorld g;
    auto& ad = g.addAdMob();
    ad.Initialize();
    g.settle();
    EXPECT_FALSE(g.network.bannerVisible());  // loaded hidden
    ad.ShowBanner();
    EXPECT_TRUE(g.network.bannerVisible());
    ad.HideBanner();
    EXPECT_FALSE(g.network.bannerVisible());
    EXPECT_TRUE(ad.IsReadyBanner());
    // Counted while the hidden banner is still alive, so the drop of exactly one below is the
    // banner going with its adapter.
    const std::size_t live = g.network.liveAds();
    g.world.destroyNow(ad.object());
    EXPECT_EQ(g.network.liveAds(), live - 1);
}

TEST(AdapterAdMob, AppOpenAdNotifiesAndIsNotReadyWhileOnScreen) {
    AdsWorld g;
    auto& ad = g.addAdMob();
    ad.Initialize();
    g.settle();
    ASSERT_TRUE(ad.IsReadyAppOpen());
    ad.ShowAppOpen();
    g.settle();
    // The ad's id is still held while it is on screen, so the id alone cannot decide readiness;
    // the adapter must also report not ready while _present is set.
    EXPECT_TRUE(ad._present);
    EXPECT_NE(ad.AppOpenAd, 0u);
    EXPECT_FALSE(ad.IsReadyAppOpen());
    for (const char* line : {"AdapterAdMob.ShowAppOpen", "AdapterAdMob.OnAdFullScreenContentOpened",
                             "AdapterAdMob.OnAdImpressionRecorded", "AdapterAdMob.OnAdPaid"}) {
        EXPECT_TRUE(g.logged(line)) << line;
    }
    g.network.closeShownAd();
    g.settle();
    EXPECT_TRUE(g.logged("AdapterAdMob.OnAdFullScreenContentClosed"));
    EXPECT_FALSE(ad._present);
    // One load from initialisation and one from closing the ad.
    EXPECT_EQ(g.loadsOf("app-open"), 2u);
    EXPECT_TRUE(ad.IsReadyAppOpen());
}

TEST(AdapterAdMob, AnAppOpenShowFailureDropsTheAdAndLoadsAnother) {
    AdsWorld g;
    // Only showing fails with this setting. Loading still works, which is why the adapter can be
    // ready again at the end.
    ASSERT_TRUE(g.network.set("app-open-show-error", "Not shown"));
    auto& ad = g.addAdMob();
    ad.Initialize();
    g.settle();
    ad.ShowAppOpen();
    g.settle();
    EXPECT_TRUE(g.logged("AdapterAdMob.OnAdFullScreenContentFailed: Error=Not shown"));
    EXPECT_FALSE(ad._present);
    // The first load is the ad that failed to show, the second its replacement.
    EXPECT_EQ(g.loadsOf("app-open"), 2u);
    EXPECT_TRUE(ad.IsReadyAppOpen());
}

TEST(AdapterAdMob, NetworkCallbacksOnlyQueueTheStateChangesForTheMainThread) {
    AdsWorld g;
    auto& ad = g.addAdMob();
    ad.Initialize();
    // Steps one frame at a time and stops as soon as the adapter is initialised, because settling
    // would let the loads finish as well. The limit keeps a stuck start from looping forever: a
    // latency of 2 frames allows 4 * 3 = 12 frames.
    for (int i = 0; i < 4 * (g.network.settings().latencyFrames + 1) && !ad.Initialized; ++i) {
        g.run(1);
    }
    ASSERT_TRUE(ad.Initialized);
    // Cleared so that the checks below see only lines logged from here on.
    g.world.log().clearCapture();
    // The loads are answered on the callback threads now, outside any frame: nothing is held,
    // set or logged until the main thread runs the queued tasks.
    ASSERT_GT(g.network.answersDue(), 0u);
    g.network.answerAllNow();
    // An id of 0 means that no ad is held.
    EXPECT_EQ(ad.Interstitial, 0u);
    EXPECT_FALSE(AdapterAdMob::BannerLoaded);
    const char* loaded =
        "AdapterAdMob.OnInterstitialLoaded: MediationAdapter=SimulatedMediationAdapter";
    EXPECT_FALSE(g.logged(loaded));
    // The answers have arrived and wait as tasks; without this check the zeros above could also
    // mean that nothing was answered.
    EXPECT_FALSE(ThreadSaveExecutor::Tasks.empty());
    // One frame is enough for the main thread to run the queued tasks.
    g.run(1);
    EXPECT_NE(ad.Interstitial, 0u);
    EXPECT_TRUE(AdapterAdMob::BannerLoaded);
    EXPECT_TRUE(g.logged(loaded));
}

// The adapter is destroyed one frame after Initialize, before the consent answer has been handled.
// Settling then lets that answer come in with nobody to receive it.
TEST(AdapterAdMob, AnswersForAnAdapterThatIsGoneAreDropped) {
    AdsWorld g;
    auto& ad = g.addAdMob();
    ad.Initialize();
    g.run(1);
    g.world.destroyNow(ad.object());
    g.settle();
    EXPECT_TRUE(g.logged("AdapterAdMob.Initialize"));
    EXPECT_FALSE(g.logged("AdapterAdMob.OnConsentInfoUpdated: ConsentError="));
    // The queue must end up empty, so that no task for the destroyed adapter waits for a later
    // frame.
    EXPECT_TRUE(ThreadSaveExecutor::Tasks.empty());
}

}  // namespace
}  // namespace altar::testing
