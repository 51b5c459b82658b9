#include "appflow/ad_control.h"

#include <gtest/gtest.h>

#include "appflow/ad_flow.h"
#include "appflow/in_game_manager.h"
#include "appflow/main_manager.h"
#include "platform/storage/preference_store.h"
#include "support/game_world.h"

namespace altar::testing {
namespace {

const Color kGreen(0, 1, 0, 1);
const Color kRed(1, 0, 0, 1);

// Scenes: the main scene (with the ad control, as the map has it), a level scene (the ad
// control again, which removes itself, a manager and game logic), and a plain one.
struct FlowWorld {
    GameWorld g;
    World& world = g.world;
    SimulatedAdNetwork& network = addAdNetwork(world);
    FakeGameLogic* logic = nullptr;

    FlowWorld() {
        world.scenes().addScene("Main", [](World& w, Scene&) {
            addAdControl(w);
            w.createObject("Main").addComponent<MainManager>();
            return true;
        });
        world.scenes().addScene("Level", [this](World& w, Scene&) {
            addAdControl(w, "LevelAds");
            logic = &w.createObject("Logic").addComponent<FakeGameLogic>();
            w.createObject("InGame").addComponent<InGameManager>();
            return true;
        });
        world.scenes().addScene("Plain", [](World&, Scene&) { return true; });
    }
    void load(const char* scene) {
        ASSERT_TRUE(world.scenes().load(scene));
        g.run(2);
    }
    bool logged(std::string_view line) { return world.log().contains(line); }
};

TEST(AdControl, OneForTheRunSubscribedOnceToSceneLoadsUntilItIsGone) {
    FlowWorld f;
    ASSERT_TRUE(f.world.scenes().loadNow("Main"));
    AdControl* control = AdControl::instance.get();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(f.world.log().count("Re-Initializing...Main"), 1u);
    f.load("Level");
    EXPECT_EQ(AdControl::instance.get(), control);
    EXPECT_EQ(f.world.findObject("LevelAds"), nullptr);
    EXPECT_EQ(f.world.log().count("Re-Initializing...Level"), 1u);
    EXPECT_TRUE(f.logged("ads subbed"));
    // Creating it again (as a copy of the object would) does not subscribe twice.
    control->onCreate();
    f.load("Plain");
    EXPECT_EQ(f.world.log().count("Re-Initializing...Plain"), 1u);

    f.world.destroyNow(control->object());
    f.load("Main");  // the main scene's own control takes over
    EXPECT_EQ(f.world.log().count("Re-Initializing...Main"), 2u);
    EXPECT_NE(AdControl::instance.get(), nullptr);
}

TEST(AdControl, LampsShowReadinessEverySecondFromTheFirstSecond) {
    FlowWorld f;
    ASSERT_TRUE(f.world.scenes().loadNow("Main"));
    f.g.run(20);  // ready by now, but the first look is at one second
    EXPECT_EQ(lamp(f.world, "Ads/Interstitial").color, Color(0.5f, 0.5f, 0.5f, 1));
    f.g.runSeconds(1);
    EXPECT_EQ(lamp(f.world, "Ads/Interstitial").color, kGreen);
    EXPECT_EQ(lamp(f.world, "Ads/Rewarded").color, kGreen);
    EXPECT_EQ(lamp(f.world, "Ads/Banner").color, kGreen);
    AdControl::instance->ShowInterstitial();
    f.g.runSeconds(1);
    EXPECT_EQ(lamp(f.world, "Ads/Interstitial").color, kRed);  // on screen, not ready
    EXPECT_EQ(lamp(f.world, "Ads/Banner").color, kGreen);
}

TEST(AdControl, TheMainSceneGetsTheBannerOnlyOnceOneIsReady) {
    FlowWorld f;
    ASSERT_TRUE(f.world.scenes().loadNow("Main"));
    f.g.run(1);
    EXPECT_TRUE(f.logged("Loaded main"));
    EXPECT_TRUE(f.world.log().contains(LogLevel::Warning, "Not ready."));
    f.g.run(30);
    EXPECT_FALSE(f.network.bannerVisible());
    f.load("Main");
    EXPECT_TRUE(f.network.bannerVisible());
    // Never hidden by the game: a level scene keeps it.
    f.load("Level");
    EXPECT_TRUE(f.network.bannerVisible());
}

TEST(AdControl, ALevelSceneWaitEventShowsAnInterstitial) {
    FlowWorld f;
    ASSERT_TRUE(f.world.scenes().loadNow("Main"));
    f.g.run(30);
    f.g.prefs.setInt("ads", 1);
    f.load("Level");
    f.logic->won = true;
    f.g.runSeconds(1.6f);
    EXPECT_NE(f.network.shownAd(), 0u);
    EXPECT_TRUE(f.logged("AdManager.ShowInterstitial: Provider=AdMob"));
}

TEST(AdControl, ARewardedShowReportsBackOnceAndNotAfterTheControlIsGone) {
    FlowWorld f;
    ASSERT_TRUE(f.world.scenes().loadNow("Main"));
    AdControl& control = *AdControl::instance;
    control.ShowRewarded();
    EXPECT_TRUE(f.world.log().contains(LogLevel::Warning, "Not ready."));
    EXPECT_FALSE(control.GetRewardedStatus());
    f.g.run(30);
    ASSERT_TRUE(control.GetRewardedStatus());
    control.ShowRewarded();
    f.g.runSeconds(f.network.settings().watchSeconds + 0.5f);
    EXPECT_TRUE(f.logged("Reward callback!"));
    EXPECT_TRUE(control.adsRewardFinished);
    f.network.closeShownAd();

    // A reward that arrives once the control is gone (its manager and adapter still there)
    // reaches nobody.
    f.g.run(30);
    f.world.log().clearCapture();
    control.ShowRewarded();
    f.world.destroyNow(control);
    f.g.runSeconds(f.network.settings().watchSeconds + 0.5f);
    EXPECT_FALSE(f.logged("Reward callback!"));
}

}  // namespace
}  // namespace altar::testing
