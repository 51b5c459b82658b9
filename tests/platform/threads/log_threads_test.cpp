/*
 * Checks that Log loses no line when four threads write 200 each at the same time; the joins come
 * before the counts, so all 800 lines must be in by then.
 */
#include "platform/log/log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace altar {
namespace {

TEST(LogThreads, LinesFromManyThreadsAreAllKept) {
    Log log;
    log.setConsole(false);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&log, t] {
            for (int i = 0; i < 200; ++i) {
                log.info("thread " + std::to_string(t));
            }
        });
    }
    for (auto& th : threads) {
        th.join();
    }
    EXPECT_EQ(log.captured().size(), 800u);
    EXPECT_EQ(log.count("thread 3"), 200u);
}

}  // namespace
}  // namespace altar
