/*
 * Drives SimulatedAdNetwork through a small world and checks when its answers arrive and what they
 * carry. Requests are queued and answered latencyFrames steps later, so a test asks, steps the
 * world that many frames and then looks at what its callback stored. Showing, hiding and closing
 * act at once on scene objects and on shownAd, while the matching callbacks still wait their
 * frames. Settings changed through the network before a request decide its outcome.
 */
#include "platform/adsdk/simulated_ad_network.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"
#include "platform/world/world.h"

namespace altar {
namespace {

// A world with the UI service and the network under test. The member order matters: world comes
// first because the other two are references to services it creates, and the UI is added before
// the network.
struct NetworkWorld {
    World world;
    UiSystem& ui = world.addService<UiSystem>();
    SimulatedAdNetwork& network;

    explicit NetworkWorld(AdNetworkSettings settings = {})
        : network(world.addService<SimulatedAdNetwork>(world, std::move(settings))) {
        world.log().setConsole(false);
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) world.step(0.02f);
    }
    // Adding 0.5 rounds to the nearest whole frame, so 0.5 s becomes 25 frames and 2.5 s becomes
    // 125 even if the division lands slightly below.
    void runSeconds(float s) { run(static_cast<int>(s / 0.02f + 0.5f)); }
    // Loads an ad of the format and returns it once answered.
    AdId load(AdFormat format) {
        // The callback writes to this local, so the answer has to arrive within the frames run
        // below. 0 is also what a failed load reports.
        AdId got = 0;
        network.LoadAd(format, "unit", AdRequest{},
                       [&](AdId ad, const std::optional<AdError>&) { got = ad; });
        run(network.settings().latencyFrames);
        return got;
    }
};

TEST(SimulatedAdNetwork, AnAnswerRunsOnACallbackThreadInTheFrameItFallsDue) {
    AdNetworkSettings settings;
    settings.latencyFrames = 4;
    NetworkWorld n(settings);
    n.run(1);
    // -1 means not answered yet. The value is atomic because the callback thread writes it while
    // the test thread reads it.
    std::atomic<std::int64_t> answeredIn{-1};
    std::thread::id answeredOn;
    const std::int64_t* frame = &n.world.time().frameCount;
    n.network.RequestConsentInfoUpdate([&](const std::optional<AdError>& error) {
        EXPECT_FALSE(error);
        // Stored before the atomic, so once the test has read the new answeredIn the thread id is
        // visible to it as well.
        answeredOn = std::this_thread::get_id();
        answeredIn = *frame;  // the main thread waits in this frame's main-thread work
    });
    const std::int64_t asked = n.world.time().frameCount;
    // With a latency of 4, three frames must leave the request open and the fourth must answer it.
    n.run(3);
    EXPECT_EQ(answeredIn.load(), -1);
    n.run(1);
    EXPECT_EQ(answeredIn.load(), asked + 4);  // seen as soon as the step returns
    EXPECT_NE(answeredOn, std::this_thread::get_id());
    EXPECT_EQ(n.network.answersDue(), 0u);
}

TEST(SimulatedAdNetwork, SettingsDecideConsentLoadsAndTheMediationReport) {
    NetworkWorld n;
    ASSERT_TRUE(n.network.set("consent-error", "No network"));
    ASSERT_TRUE(n.network.set("interstitial-load-error", "No fill"));
    ASSERT_TRUE(n.network.set("mediation", "A:ready,B:not-ready"));
    std::optional<AdError> consent;
    n.network.RequestConsentInfoUpdate([&](const std::optional<AdError>& e) { consent = e; });
    std::optional<AdError> loadError;
    // Starts at a value other than 0, so the 0 checked later can only have come from the failed
    // load's callback.
    AdId loaded = 99;
    n.network.LoadAd(AdFormat::Interstitial, "i", AdRequest{{"k"}},
                     [&](AdId ad, const std::optional<AdError>& e) {
                         loaded = ad;
                         loadError = e;
                     });
    AdapterStatusMap status;
    n.network.InitializeSdk([&](const AdapterStatusMap& s) { status = s; });
    // The three requests were made with no frame between them, so a single wait of the latency
    // covers them all.
    n.run(n.network.settings().latencyFrames);
    ASSERT_TRUE(consent);
    EXPECT_EQ(consent->message, "No network");
    EXPECT_EQ(loaded, 0u);
    ASSERT_TRUE(loadError);
    EXPECT_EQ(loadError->message, "No fill");
    EXPECT_EQ(status.size(), 2u);
    ASSERT_EQ(n.network.loads().size(), 1u);
    EXPECT_EQ(n.network.loads()[0].keywords, std::vector<std::string>{"k"});
    // Only interstitials were given a load error, so a rewarded ad still loads.
    EXPECT_NE(n.load(AdFormat::Rewarded), 0u);
}

TEST(SimulatedAdNetwork, AFullScreenAdIsAnOverlayWhoseCloseControlEndsIt) {
    NetworkWorld n;
    const AdId ad = n.load(AdFormat::Interstitial);
    ASSERT_NE(ad, 0u);
    int closed = 0;
    n.network.OnAdClosed(ad, [&] { ++closed; });
    EXPECT_TRUE(n.network.CanShowAd(ad));
    n.network.ShowAd(ad);
    EXPECT_FALSE(n.network.CanShowAd(ad));  // an ad shows once
    SceneObject* close = n.world.findObject("AdOverlay/Close");
    ASSERT_NE(close, nullptr);
    close->getComponent<Button>()->invoke();
    // The ad counts as gone as soon as its control is pressed, before the close callback has run.
    EXPECT_EQ(n.network.shownAd(), 0u);
    EXPECT_EQ(closed, 0);  // answered frames later, like every callback
    n.run(n.network.settings().latencyFrames);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(n.world.findObject("AdOverlay"), nullptr);
}

TEST(SimulatedAdNetwork, ARewardedAdEarnsOnlyAfterItsWatchTime) {
    for (float shownFor : {0.5f, 2.5f}) {
        NetworkWorld n;
        const AdId ad = n.load(AdFormat::Rewarded);
        int earned = 0;
        n.network.ShowRewardedAd(ad, [&](const std::string& type, double amount) {
            EXPECT_EQ(type, "coins");
            EXPECT_EQ(amount, 10);
            ++earned;
        });
        n.runSeconds(shownFor);
        n.network.closeShownAd();
        n.run(10);
        // The expected count is worked out from watchSeconds, so it follows the setting instead of
        // repeating its number.
        EXPECT_EQ(earned, shownFor > n.network.settings().watchSeconds ? 1 : 0) << shownFor;
    }
}

TEST(SimulatedAdNetwork, AutoCloseEndsTheAdByItselfAndStopDropsWhatIsStillDue) {
    NetworkWorld n;
    ASSERT_TRUE(n.network.set("auto-close", "0.3"));
    const AdId ad = n.load(AdFormat::Interstitial);
    int closed = 0;
    n.network.OnAdClosed(ad, [&] { ++closed; });
    n.network.ShowAd(ad);
    int frames = 0;
    // The cap of 100 frames keeps the test from hanging if the ad is not closed by itself.
    while (n.network.shownAd() != 0 && frames < 100) {
        n.run(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 15, 1);             // 0.3 s of 0.02 s frames
    EXPECT_EQ(n.network.answersDue(), 1u);  // the close, not yet answered
    // Stopping before the latency has passed discards the queued close, so closed stays 0 through
    // the ten further frames.
    n.network.stop();
    n.run(10);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(n.network.answersDue(), 0u);
}

TEST(SimulatedAdNetwork, TheBannerStripFollowsShowHideAndDestroy) {
    NetworkWorld n;
    const AdId view = n.network.CreateBannerView("b", n.network.AnchoredAdaptivePortraitSize(720),
                                                 AdPosition::Bottom);
    bool loaded = false;
    n.network.LoadBanner(
        view, AdRequest{}, [&] { loaded = true; }, [](const AdError&) {});
    n.run(n.network.settings().latencyFrames);
    EXPECT_TRUE(loaded);
    n.network.ShowBanner(view);
    ASSERT_NE(n.world.findObject("AdBanner"), nullptr);
    EXPECT_TRUE(n.world.findObject("AdBanner")->activeSelf());
    n.network.HideBanner(view);
    EXPECT_FALSE(n.world.findObject("AdBanner")->activeSelf());
    // Shown again first, so that the hidden strip checked below is the work of DestroyAd and not
    // of the earlier HideBanner.
    n.network.ShowBanner(view);
    n.network.DestroyAd(view);
    EXPECT_FALSE(n.network.bannerVisible());
    // Destroying the view leaves the strip's object in the world, only switched off.
    EXPECT_FALSE(n.world.findObject("AdBanner")->activeSelf());
}

}  // namespace
}  // namespace altar
