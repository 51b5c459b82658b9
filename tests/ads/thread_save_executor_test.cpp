/*
 * Queues small lambdas on the executor's static queue, steps a game world frame by frame, and
 * checks which lambdas ran, in what order and in which frame. The queue and the instance pointer
 * are class-wide rather than owned by a test, so each test relies on the end of its GameWorld to
 * clear them for the next. Within a test, Ensure comes before Execute, and run must follow before
 * results are read.
 */
#include "ads/thread_save_executor.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ads/adapter_ad_mob.h"
#include "support/game_world.h"

namespace altar::testing {
namespace {

bool empty(World&, Scene&) {
    return true;
}

TEST(ThreadSaveExecutor, RunsTasksOldestFirstIncludingThoseQueuedWhileDraining) {
    GameWorld g;
    ThreadSaveExecutor::Ensure(g.world);
    std::vector<std::string> ran;
    ThreadSaveExecutor::Execute([&] {
        ran.push_back("a");
        ThreadSaveExecutor::Execute([&] { ran.push_back("c"); });
    });
    // Queued before the frame, while "c" is queued only once "a" runs. Finding a, b, c after one
    // frame shows that late arrivals go behind older tasks yet still run in that same drain.
    ThreadSaveExecutor::Execute([&] { ran.push_back("b"); });
    g.run(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(ThreadSaveExecutor::Tasks.empty());
}

TEST(ThreadSaveExecutor, IdlesWhenEmptyAndWakesForTheNextTask) {
    GameWorld g;
    ThreadSaveExecutor::Ensure(g.world);
    g.run(2);
    ThreadSaveExecutor* executor = ThreadSaveExecutor::Instance.get();
    ASSERT_NE(executor, nullptr);
    // The executor disables itself when idle, so Execute has to wake it or the task queued below
    // would not run.
    EXPECT_FALSE(executor->enabled());
    int ran = 0;
    ThreadSaveExecutor::Execute([&] { ++ran; });
    g.run(1);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(executor->enabled());
}

TEST(ThreadSaveExecutor, IgnoresNullTasksAndGoesOnPastOneThatThrows) {
    GameWorld g;
    ThreadSaveExecutor::Ensure(g.world);
    std::vector<int> ran;
    ThreadSaveExecutor::Execute(nullptr);
    EXPECT_TRUE(ThreadSaveExecutor::Tasks.empty());
    ThreadSaveExecutor::Execute([&] { ran.push_back(1); });
    ThreadSaveExecutor::Execute([] { throw std::runtime_error("broken task"); });
    ThreadSaveExecutor::Execute([&] { ran.push_back(3); });
    g.run(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_TRUE(
        g.world.log().contains(LogLevel::Error, "ThreadSaveExecutor: a task failed: broken task"));
    g.run(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));  // the throwing task was removed before it ran
}

TEST(ThreadSaveExecutor, IsMadeOnceAndKeptAcrossSceneLoads) {
    GameWorld g;
    g.world.scenes().setBuildList({{"A", empty}, {"B", empty}});
    ASSERT_TRUE(g.world.scenes().loadNow("A"));
    ThreadSaveExecutor::Ensure(g.world);
    ThreadSaveExecutor* first = ThreadSaveExecutor::Instance.get();
    ThreadSaveExecutor::Ensure(g.world);
    EXPECT_EQ(ThreadSaveExecutor::Instance.get(), first);
    ASSERT_TRUE(g.world.scenes().load("B"));
    g.run(2);
    EXPECT_EQ(ThreadSaveExecutor::Instance.get(), first);
    int ran = 0;
    ThreadSaveExecutor::Execute([&] { ++ran; });
    g.run(1);
    EXPECT_EQ(ran, 1);
}

TEST(ThreadSaveExecutor, ClassWideStateIsClearedWhenTheWorldEndsAndNotBefore) {
    int ran = 0;
    {
        GameWorld g;
        ThreadSaveExecutor::Ensure(g.world);
        // Set to true so that false after the block proves a reset and not just the default value.
        AdapterAdMob::BannerLoaded = true;
        ThreadSaveExecutor::Execute([&] { ++ran; });
        g.world.scenes().setBuildList({{"A", empty}});
        ASSERT_TRUE(g.world.scenes().loadNow("A"));
        EXPECT_EQ(ThreadSaveExecutor::Tasks.size(), 1u);  // a load keeps it
        EXPECT_TRUE(AdapterAdMob::BannerLoaded);
    }
    EXPECT_TRUE(ThreadSaveExecutor::Tasks.empty());
    EXPECT_FALSE(ThreadSaveExecutor::Instance);
    EXPECT_FALSE(AdapterAdMob::BannerLoaded);
    GameWorld next;
    ThreadSaveExecutor::Ensure(next.world);
    // Had the queued task outlived its world, these frames would run it and ran would be 1.
    next.run(2);
    EXPECT_EQ(ran, 0);
}

}  // namespace
}  // namespace altar::testing
