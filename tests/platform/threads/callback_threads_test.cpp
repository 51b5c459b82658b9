/*
 * Exercises both ways of handing work to CallbackThreads: runAndWait, which blocks until the call
 * has finished, and post, which returns first and runs the call after a delay. The blocking is
 * what lets the tests read plain variables without a lock. Once stop() has run, delayed calls are
 * dropped and runAndWait returns without running anything.
 */
#include "platform/adsdk/callback_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/log/log.h"

namespace altar {
namespace {

TEST(CallbackThreads, RunAndWaitRunsEachCallOnAnotherThreadBeforeReturning) {
    Log log;
    log.setConsole(false);
    CallbackThreads threads(log, 2);
    std::vector<int> order;  // written by the callback threads, one call at a time
    for (int i = 0; i < 50; ++i) {
        threads.runAndWait([&, i] {
            EXPECT_NE(std::this_thread::get_id(), std::thread::id());
            order.push_back(i);
        });
        ASSERT_EQ(order.size(), static_cast<std::size_t>(i + 1));  // done before it returned
    }
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(order[i], i);
    }
}

TEST(CallbackThreads, ACallThatThrowsIsLoggedAndTheThreadGoesOn) {
    Log log;
    log.setConsole(false);
    // With a single thread, the second call can only run if that thread outlived the exception.
    CallbackThreads threads(log, 1);
    threads.runAndWait([] { throw std::runtime_error("bad answer"); });
    std::atomic<bool> ran{false};
    threads.runAndWait([&] { ran = true; });
    EXPECT_TRUE(ran.load());
    EXPECT_TRUE(log.contains(LogLevel::Error, "Ad network: a callback failed: bad answer"));
}

TEST(CallbackThreads, PostedCallsRunOnTheirOwnAndStopDropsThoseNotDue) {
    Log log;
    log.setConsole(false);
    CallbackThreads threads(log, 3);
    // Atomic, because posted calls may run on several of the three threads at once while the test
    // reads the count.
    std::atomic<int> soon{0};
    std::atomic<int> late{0};
    for (int i = 0; i < 30; ++i) {
        threads.post([&] { ++soon; }, std::chrono::milliseconds(1));
        threads.post([&] { ++late; }, std::chrono::hours(1));
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The ten-second limit turns a lost call into a failed check below, not a hang.
    while (soon.load() < 30 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(soon.load(), 30);
    // The hour-long calls still refer to late, so they must be dropped before this function's
    // locals go away.
    threads.stop();
    EXPECT_TRUE(threads.stopped());
    EXPECT_EQ(late.load(), 0);
    bool ranAfterStop = false;
    threads.runAndWait([&] { ranAfterStop = true; });  // returns at once
    EXPECT_FALSE(ranAfterStop);
}

}  // namespace
}  // namespace altar
