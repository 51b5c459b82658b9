// The ads layer with real threads: a network answering on its own threads, many threads
// queueing for the main thread, a reward report racing a show. Run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>
#include <vector>

#include "ads/ad_adapter.h"
#include "ads/adapter_ad_mob.h"
#include "ads/thread_save_executor.h"
#include "platform/adsdk/simulated_ad_network.h"
#include "support/game_world.h"

namespace altar::testing {
namespace {

// Steps the world until `done` holds or ten seconds of real time have passed.
template <class Done>
bool stepUntil(GameWorld& g, Done done) {
    // The limit is real time, not frames, because answers arrive from other threads whose speed is
    // unrelated to the stepping.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        g.run(1);
        // The pause gives the other threads a chance to run between frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(AdsThreads, AFreeRunningNetworkInitialisesLoadsShowsAndPays) {
    GameWorld g;
    AdNetworkSettings settings;
    settings.latencyFrames = 2;
    settings.watchSeconds = 0.1f;
    auto& network = g.world.addService<SimulatedAdNetwork>(g.world, settings,
                                                           SimulatedAdNetwork::Pace::FreeRunning);
    g.world.exposeService<AdSdk>(network);
    auto& ad = g.world.createObject("AdMob").addComponent<AdapterAdMob>();
    ad.AndroidPlacements = {true, "i", true, "r", true, "b"};
    ad.AndroidAppOpen = {true, "o"};
    ad.Initialize();
    ASSERT_TRUE(stepUntil(g, [&] {
        return ad.IsReadyInterstitial() && ad.IsReadyRewarded() && ad.IsReadyBanner() &&
               ad.IsReadyAppOpen();
    }));

    std::atomic<int> paid{0};
    ad.ShowRewarded([&](const std::string&, const std::string&, float) { ++paid; });
    ASSERT_TRUE(stepUntil(g, [&] { return paid.load() == 1; }));
    // Closed only after the payment was seen; the wait that follows then needs a second rewarded
    // ad to be loaded.
    network.closeShownAd();
    ASSERT_TRUE(stepUntil(g, [&] { return ad.IsReadyRewarded(); }));
    ad.ShowInterstitial();
    network.closeShownAd();
    ASSERT_TRUE(stepUntil(g, [&] { return ad.IsReadyInterstitial(); }));
    network.stop();
    EXPECT_EQ(paid.load(), 1);
}

TEST(AdsThreads, TasksQueuedFromManyThreadsRunOnceEachInTheirThreadsOrder) {
    GameWorld g;
    ThreadSaveExecutor::Ensure(g.world);
    constexpr int kThreads = 8;
    constexpr int kTasks = 500;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::vector<int>> ran(kThreads);  // touched by the main thread only
    // A plain int is enough while tasks run on the main thread. A task run elsewhere would be
    // counted here, and would also show up as a data race under ThreadSanitizer.
    int offMain = 0;
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kTasks; ++i) {
                // The values t and i are copied because the task may run after the loop has moved
                // on or the thread has ended. The containers are captured by reference and outlive
                // the last drain.
                ThreadSaveExecutor::Execute([&, t, i] {
                    offMain += std::this_thread::get_id() == mainThread ? 0 : 1;
                    ran[t].push_back(i);
                });
            }
            ++finished;
        });
    }
    // Stepping while the threads still queue makes adding and draining overlap. A thread counts as
    // finished only after its last Execute.
    ASSERT_TRUE(stepUntil(g, [&] { return finished.load() == kThreads; }));
    for (auto& t : threads) {
        t.join();
    }
    // Runs what was queued after the last step of the wait.
    g.run(2);
    EXPECT_EQ(offMain, 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(ran[t].size(), static_cast<std::size_t>(kTasks)) << "thread " << t;
        for (int i = 0; i < kTasks; ++i) {
            // Value i at index i, together with the size check, rules out lost, repeated and
            // reordered tasks. The order between different threads is left open.
            ASSERT_EQ(ran[t][i], i) << "thread " << t;
        }
    }
}

TEST(AdsThreads, ARewardReportRacingShowsPaysEachShowAtMostOnce) {
    GameWorld g;
    auto& adapter = g.world.createObject("Adapter").addComponent<AdAdapter>();
    constexpr int kShows = 2000;
    std::map<int, int> paysByShow;  // main thread only: rewards run through the executor
    std::atomic<bool> stop{false};
    std::atomic<int> reports{0};
    std::thread reporter([&] {
        while (!stop.load()) {
            // Two reports in a row, so that the second often meets a show the first has just
            // claimed and must not pay it again.
            adapter.GiveReward("coins", 1);
            adapter.GiveReward("coins", 1);
            ++reports;
        }
    });
    for (int show = 0; show < kShows; ++show) {
        // The show number is captured by value, so a reward that runs frames later is still booked
        // to its own show.
        adapter.ShowRewarded([&paysByShow, show](const std::string&, const std::string&, float) {
            ++paysByShow[show];
        });
        // With 2000 shows this steps 40 frames, so rewards from several shows can pile up before
        // the main thread runs them.
        if (show % 50 == 0) {
            g.run(1);
        }
    }
    // Ten rounds at least, in case the loop above ended before the reporter thread got going.
    while (reports.load() < 10) {
        std::this_thread::yield();
    }
    stop = true;
    reporter.join();
    adapter.GiveReward("coins", 1);  // the last show's, if still pending
    g.run(2);
    // The map holds paid shows only. An unpaid show is allowed, but an empty map would let the
    // loop below pass without checking anything.
    ASSERT_FALSE(paysByShow.empty());
    for (const auto& [show, pays] : paysByShow) {
        EXPECT_EQ(pays, 1) << "show " << show;
    }
    EXPECT_FALSE(adapter.RewardPending());
}

}  // namespace
}  // namespace altar::testing
