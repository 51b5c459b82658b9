/*
 * Covers MainManager as the single live instance, as the source of the main-loaded event and as
 * the target of the menu's buttons. The instance and event tests need only a GameWorld and count
 * what happens over a few frames. The currency and reward tests use a ServiceWorld with igc_coin
 * defined, and the reward test adds the simulated ad network and an ad control.
 * MainManager::instance and AdControl::instance are static, so what they hold depends on which
 * objects are alive at that moment.
 */
#include "appflow/main_manager.h"

#include <gtest/gtest.h>

#include "appflow/ad_flow.h"
#include "map/node_holder.h"
#include "map/save_load_node.h"
#include "platform/storage/preference_store.h"
#include "platform/world/world.h"
#include "services/constants.h"
#include "services/service_world.h"

namespace altar::testing {
namespace {

TEST(MainManager, ASecondLiveManagerRemovesItsOwnObjectAndTheFirstStaysTheInstance) {
    GameWorld g;
    SceneObject& first = g.world.createObject("First");
    auto& kept = first.addComponent<MainManager>();
    SceneObject& second = g.world.createObject("Second");
    second.addComponent<MainManager>();
    g.run(1);
    EXPECT_EQ(MainManager::instance.get(), &kept);
    EXPECT_EQ(g.world.findObject("Second"), nullptr);
    EXPECT_NE(g.world.findObject("First"), nullptr);

    // Once the first is gone a new one takes over.
    g.world.destroy(first);
    // The frame lets the destroy call take effect; after it the instance handle reads as empty.
    g.run(1);
    EXPECT_FALSE(MainManager::instance);
    auto& next = g.world.createObject("Next").addComponent<MainManager>();
    // The new manager is the instance as soon as the component is added, with no frame in between.
    EXPECT_EQ(MainManager::instance.get(), &next);
}

TEST(MainManager, RaisesOnMainLoadedInItsStartStepOnceAndOnlyToLiveListeners) {
    GameWorld g;
    SceneObject& o = g.world.createObject("Main");
    auto& manager = o.addComponent<MainManager>();
    SceneObject& kept = g.world.createObject("Kept");
    SceneObject& gone = g.world.createObject("Gone");
    int keptCalls = 0;
    int goneCalls = 0;
    // Each callback is tied to the object passed with it. Gone is destroyed before the start step,
    // so its callback must be dropped without disturbing the one for Kept.
    manager.AddOnMainLoadedListener(kept, [&] { ++keptCalls; });
    manager.AddOnMainLoadedListener(gone, [&] { ++goneCalls; });
    g.world.destroyNow(gone);
    EXPECT_EQ(keptCalls, 0);  // not at creation
    // Three frames, so an event raised on every frame would count 3 instead of 1.
    g.run(3);
    EXPECT_EQ(keptCalls, 1);
    EXPECT_EQ(goneCalls, 0);
}

TEST(MainManager, TheMapSaverSubscribesThroughTheManagerAndLoadsWhenTheScreenHasLoaded) {
    GameWorld g;
    g.world.beginBuild();
    SceneObject& main = g.world.createObject("Main");
    main.addComponent<MainManager>();
    SceneObject& map = g.world.createObject("Map");
    auto& holder = map.addComponent<NodeHolder>();
    auto& saver = map.addComponent<SaveLoadNode>();
    // Both links are set before createTree, because the saver subscribes during creation: it is
    // already waiting before the first frame runs.
    saver.mainManager = &main;
    saver.nodeTreeHolder = &holder;
    g.world.endBuild();
    g.world.createTree(main);
    g.world.createTree(map);
    EXPECT_TRUE(saver.IsWaitingForMainLoaded());
    g.run(2);
    EXPECT_FALSE(saver.IsWaitingForMainLoaded());
    // Nothing was stored, so the load finds no save, and the saver still stops waiting.
    EXPECT_TRUE(g.world.log().contains("No save"));
}

TEST(MainManager, ControlOperations) {
    ServiceWorld s;
    IGCurrency coin = currency("igc_coin");
    s.buildWith({coin});
    auto& manager = s.world.createObject("Main").addComponent<MainManager>();
    SceneObject& panel = s.world.createObject("Panel");
    panel.setActive(false);

    manager.AddCurrency("igc_coin");
    manager.AddCurrency("igc_coin");
    // Each call adds 500. The unknown id below leaves this balance as it is.
    EXPECT_EQ(s.quantity("igc_coin"), 1000);
    manager.AddCurrency("no_such_coin");
    EXPECT_EQ(s.quantity("igc_coin"), 1000);

    manager.ShowPanelAt("Panel");
    EXPECT_TRUE(panel.activeSelf());
    manager.HidePanel(&panel);
    EXPECT_FALSE(panel.activeSelf());
    manager.ShowPanel(nullptr);  // nothing to show, nothing breaks
    manager.HidePanelAt("Nowhere");
    EXPECT_TRUE(s.log().contains("MainManager: no panel at 'Nowhere'"));

    manager.CompleteOneDay();
    // The reward time is overwritten with the text "0", not removed, so the key still exists when
    // DeleteKey is checked below.
    EXPECT_EQ(s.g.prefs.getString(Constants::DAILY_REWARD_TIME, "unset"), "0");
    s.g.prefs.setInt("level", 4);
    manager.DeleteKey("level");
    EXPECT_FALSE(s.g.prefs.hasKey("level"));
    EXPECT_TRUE(s.g.prefs.hasKey(Constants::DAILY_REWARD_TIME));

    manager.InitUDP();
    EXPECT_TRUE(s.log().contains("service started"));
}

// The click pays the 100 coins itself and only then matters whether an ad can be shown; the
// payment never waits for the reward callback. The second click finds the reward already taken, so
// the balance stays at 100 instead of reaching 200 and no ad opens.
TEST(MainManager, TheRewardButtonPays100OnceARunWithOrWithoutAnAd) {
    for (bool adReady : {true, false}) {
        SCOPED_TRACE(adReady ? "an ad ready" : "no ad ready");
        ServiceWorld s;
        s.buildWith({currency("igc_coin")});
        SimulatedAdNetwork& network = addAdNetwork(s.world);
        if (!adReady) {
            // Set before the ad control is created, so its very first rewarded load already fails.
            ASSERT_TRUE(network.set("rewarded-load-error", "No fill"));
        }
        addAdControl(s.world);
        auto& manager = s.world.createObject("Main").addComponent<MainManager>();
        // Gives the rewarded ad time to load; a click before that would find none ready in either
        // case.
        s.g.run(30);
        manager.OnRewardButtonClicked();
        EXPECT_EQ(s.quantity("igc_coin"), 100);  // at once, before any ad was watched
        EXPECT_TRUE(AdControl::instance->adsRewardFinished);
        EXPECT_EQ(network.shownAd() != 0, adReady);
        s.g.runSeconds(network.settings().watchSeconds + 0.5f);
        EXPECT_EQ(s.log().contains("Reward callback!"), adReady);
        network.closeShownAd();
        // Time for another ad to load after the close, so that the missing ad below comes from the
        // once-a-run rule and not from an empty network.
        s.g.run(30);
        manager.OnRewardButtonClicked();
        EXPECT_EQ(s.quantity("igc_coin"), 100);
        EXPECT_EQ(network.shownAd(), 0u);
    }
}

TEST(MainManager, WithoutAnAdControlTheRewardButtonGrantsNothing) {
    ServiceWorld s;
    s.buildWith({currency("igc_coin")});
    auto& manager = s.world.createObject("Main").addComponent<MainManager>();
    manager.OnRewardButtonClicked();
    // The payment depends on the ad control being there, even though it does not depend on an ad
    // being ready.
    EXPECT_EQ(s.quantity("igc_coin"), 0);
    EXPECT_TRUE(s.log().contains(LogLevel::Error,
                                 "MainManager: no ad control; the reward button does nothing"));
}

}  // namespace
}  // namespace altar::testing
