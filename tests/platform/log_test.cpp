#include "platform/log/log.h"

#include <gtest/gtest.h>

namespace altar {
namespace {

TEST(Log, CapturesExactLinesWithTheirLevels) {
    Log log;
    log.setConsole(false);
    log.info("Ready");
    log.warning("Toas not active");
    log.error("No currency id found");
    EXPECT_TRUE(log.contains("Toas not active"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "No currency id found"));
    EXPECT_FALSE(log.contains(LogLevel::Info, "No currency id found"));
    EXPECT_FALSE(log.contains("Toast not active"));
    EXPECT_EQ(log.captured().size(), 3u);
}

}  // namespace
}  // namespace altar
