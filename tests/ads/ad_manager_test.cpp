/*
 * Checks how AdManager orders its adapters, chooses one for each show, keeps track of the banner's
 * adapter and starts up. FakeAdapter answers from flags the test sets and counts the calls it
 * gets, while ManagerWorld supplies a new world with one manager and adds fakes to its list. Tests
 * set the flags, call the manager and compare returned provider names, counters and log lines.
 */
#include "ads/ad_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/game_world.h"

namespace altar::testing {
namespace {

// An adapter whose name and readiness the test sets, counting what it was asked.
class FakeAdapter : public AdAdapter {
  public:
    std::optional<std::string> name;
    bool interstitial = false, rewarded = false, banner = false;
    // `asked` adds up the readiness queries of all three kinds, so zero shows that the manager
    // never got as far as this adapter.
    int asked = 0, initialized = 0, interstitials = 0, rewardeds = 0, banners = 0, hides = 0;
    // Several fakes can share one vector, which then holds the order of their Initialize calls;
    // null records nothing.
    std::vector<int>* initOrder = nullptr;
    int id = 0;

    std::optional<std::string> ProviderName() const override { return name; }
    void Initialize() override {
        ++initialized;
        if (initOrder != nullptr)
            initOrder->push_back(id);
    }
    // The comma operator counts the query first and then yields the flag.
    bool IsReadyInterstitial() override { return ++asked, interstitial; }
    bool IsReadyRewarded() override { return ++asked, rewarded; }
    bool IsReadyBanner() override { return ++asked, banner; }
    void ShowInterstitial() override { ++interstitials; }
    void ShowRewarded(RewardCallback action) override {
        ++rewardeds;
        // Passing the action on to the base class is what lets a later GiveReward reach it.
        AdAdapter::ShowRewarded(std::move(action));
    }
    void ShowBanner() override { ++banners; }
    void HideBanner() override { ++hides; }
};

struct ManagerWorld : GameWorld {
    AdManager& manager;
    // The world belongs to the base struct, which is constructed first, so the reference can be
    // bound to a component made in it.
    ManagerWorld() : manager(world.createObject("Ads").addComponent<AdManager>()) {
        // Off by default, so running frames does not initialise the fakes unless a test asks for
        // it.
        manager.AutoInitialize = false;
    }
    FakeAdapter& add(std::optional<std::string> name, int id = 0) {
        auto& a = world.createObject("Adapter" + std::to_string(id)).addComponent<FakeAdapter>();
        a.name = std::move(name);
        a.id = id;
        // Adapters join the manager's list in the order of the add calls, and the ordering tests
        // rely on that.
        manager.Adapters.push_back(&a);
        return a;
    }
    std::vector<int> order(const std::vector<std::string>& waterfall) {
        std::vector<int> ids;
        for (AdAdapter* a : manager.OrderAdapters(waterfall)) {
            // The cast holds because add puts nothing but FakeAdapters in the list.
            ids.push_back(static_cast<FakeAdapter*>(a)->id);
        }
        return ids;
    }
};

TEST(AdManager, OrdersAdaptersByTheWaterfallStablyWithUnlistedNamesLast) {
    struct Case {
        const char* what;
        std::vector<std::optional<std::string>> names;  // adapter i has id i
        std::vector<std::string> waterfall;
        std::vector<int> expected;
    };
    // In the first case "A" is adapter 1, "B" is 0 and "C" is 2, giving {1, 0, 2}. In the second
    // nobody is called "A", so "B", adapter 2, leads and 0, 1 and 3 follow in list order.
    const std::vector<Case> cases = {
        {"listed by place", {"B", "A", "C"}, {"A", "B", "C"}, {1, 0, 2}},
        {"unlisted and unnamed after the listed, in list order",
         {std::nullopt, "X", "B", std::nullopt},
         {"A", "B"},
         {2, 0, 1, 3}},
        {"equal names keep list order", {"A", "B", "A"}, {"B", "A"}, {1, 0, 2}},
        {"empty waterfall keeps list order", {"A", "B"}, {}, {0, 1}},
    };
    for (const Case& c : cases) {
        // A new world for each case, so that adapters of earlier cases are not in the list.
        ManagerWorld g;
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            g.add(c.names[i], static_cast<int>(i));
        }
        EXPECT_EQ(g.order(c.waterfall), c.expected) << c.what;
    }
}

// The adapters are added in the reverse of the expected order, so list order alone cannot give the
// result. AdMob is asked and declines, IronSource accepts, and the unlisted one is ready too but
// must not even be asked.
TEST(AdManager, ShowsThroughTheFirstReadyAdapterOfTheWaterfallAndAsksNoFurther) {
    ManagerWorld g;
    auto& unlisted = g.add("Other", 0);
    auto& second = g.add("IronSource", 1);
    auto& first = g.add("AdMob", 2);
    first.interstitial = false;
    second.interstitial = true;
    unlisted.interstitial = true;
    EXPECT_EQ(g.manager.ShowInterstitial(), std::optional<std::string>("IronSource"));
    EXPECT_EQ(second.interstitials, 1);
    EXPECT_EQ(unlisted.asked, 0);
    EXPECT_EQ(unlisted.interstitials, 0);
    EXPECT_TRUE(g.world.log().contains("AdManager.ShowInterstitial: Provider=IronSource"));

    first.rewarded = true;
    int calls = 0;
    EXPECT_EQ(g.manager.ShowRewarded(std::function<void()>([&] { ++calls; })),
              std::optional<std::string>("AdMob"));
    EXPECT_TRUE(g.world.log().contains("AdManager.ShowRewarded: Provider=AdMob"));
    // The parameterless callback is wrapped: the reward's values are dropped.
    first.GiveReward("coins", 5);
    // The count is checked after two frames, so the test does not insist that the callback runs
    // inside GiveReward itself.
    g.run(2);
    EXPECT_EQ(calls, 1);
}

TEST(AdManager, WithNoReadyAdapterEveryShowWarnsAndReturnsNothing) {
    // There are two ways to have nothing ready: an empty list, and adapters whose flags are all
    // false, one of them without a name.
    for (bool withAdapters : {false, true}) {
        ManagerWorld g;
        if (withAdapters) {
            g.add("AdMob", 0);
            g.add(std::nullopt, 1);
        }
        EXPECT_FALSE(g.manager.IsReadyInterstitial());
        EXPECT_FALSE(g.manager.IsReadyRewarded());
        EXPECT_FALSE(g.manager.IsReadyBanner());
        EXPECT_EQ(g.manager.ShowInterstitial(), std::nullopt);
        // An empty callback will do, since no ad is shown that could call it.
        EXPECT_EQ(g.manager.ShowRewarded(std::function<void()>{}), std::nullopt);
        EXPECT_EQ(g.manager.ShowBanner(), std::nullopt);
        EXPECT_TRUE(g.world.log().contains(LogLevel::Warning, "Interstitial not ready."));
        EXPECT_TRUE(g.world.log().contains(LogLevel::Warning, "Rewarded not ready."));
        EXPECT_TRUE(g.world.log().contains(LogLevel::Warning, "Banner not ready."));
    }
}

TEST(AdManager, BannerSwitchesHideTheLastAdapterOnlyWhenTheChoiceChanges) {
    ManagerWorld g;
    auto& a = g.add("AdMob", 0);
    auto& b = g.add("IronSource", 1);
    a.banner = true;
    b.banner = true;
    EXPECT_EQ(g.manager.ShowBanner(), std::optional<std::string>("AdMob"));
    EXPECT_EQ(g.manager.ShowBanner(), std::optional<std::string>("AdMob"));
    EXPECT_EQ(a.hides, 0);  // the same adapter twice: not hidden in between
    EXPECT_EQ(a.banners, 2);

    // AdMob is no longer ready, so the choice moves to IronSource and the AdMob banner must be
    // hidden exactly once.
    a.banner = false;
    EXPECT_EQ(g.manager.ShowBanner(), std::optional<std::string>("IronSource"));
    EXPECT_EQ(a.hides, 1);
    EXPECT_EQ(g.manager.bannerAdapter(), &b);

    // None ready: the shown one is hidden and forgotten.
    b.banner = false;
    EXPECT_EQ(g.manager.ShowBanner(), std::nullopt);
    EXPECT_EQ(b.hides, 1);
    EXPECT_EQ(g.manager.bannerAdapter(), nullptr);
    // With the adapter forgotten there is nothing to hide, so the count stays at 1.
    g.manager.HideBanner();
    EXPECT_EQ(b.hides, 1);

    b.banner = true;
    g.manager.ShowBanner();
    // Both calls reach the adapter although the first has already hidden the banner, which takes
    // the count from 1 to 3.
    g.manager.HideBanner();
    g.manager.HideBanner();
    EXPECT_EQ(b.hides, 3);  // hiding keeps the adapter
    EXPECT_EQ(g.manager.bannerAdapter(), &b);
}

TEST(AdManager, InitializesEveryAdapterInListOrderAtStartUnlessTurnedOff) {
    for (bool autoInitialize : {true, false}) {
        ManagerWorld g;
        // Set before the first frame, because the manager acts on it when it starts.
        g.manager.AutoInitialize = autoInitialize;
        std::vector<int> order;
        // The ids are deliberately out of sequence, so list order cannot be mistaken for order by
        // id.
        for (int id : {2, 0, 1}) {
            g.add("N" + std::to_string(id), id).initOrder = &order;
        }
        g.run(1);
        EXPECT_EQ(order, autoInitialize ? std::vector<int>({2, 0, 1}) : std::vector<int>{});
        EXPECT_EQ(g.world.log().contains("AdManager.Initialize"), autoInitialize);
    }
}

// The second manager sits on its own object, which must be gone after one frame while Instance
// still names the first. Survival is checked by the first one's place in the persistent scene; no
// scene is loaded here.
TEST(AdManager, OneForTheRunASecondRemovesItsObjectAndTheFirstSurvivesLoads) {
    ManagerWorld g;
    g.world.createObject("Second").addComponent<AdManager>();
    g.run(1);
    EXPECT_EQ(AdManager::Instance.get(), &g.manager);
    EXPECT_EQ(g.world.findObject("Second"), nullptr);
    EXPECT_EQ(g.manager.object().scene(), &g.world.persistentScene());
}

TEST(AdManager, ADeadAdapterIsLeftOutOfReadinessAndShows) {
    ManagerWorld g;
    auto& gone = g.add("AdMob", 0);
    auto& kept = g.add("IronSource", 1);
    gone.interstitial = true;
    kept.interstitial = true;
    // The test leaves the manager's list alone, so the manager itself has to pass over the
    // destroyed entry. AdMob was ready and ranks first, yet IronSource must be the one to show.
    g.world.destroyNow(gone.object());
    EXPECT_EQ(g.manager.ShowInterstitial(), std::optional<std::string>("IronSource"));
}

}  // namespace
}  // namespace altar::testing
