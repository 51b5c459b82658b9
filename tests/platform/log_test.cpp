/*
 * Checks where a log line ends up: in the in-memory capture, on the console and in the file, each
 * with its own rules. The stamp set on the log applies to the lines written after it, until the
 * next one replaces it.
 */
#include "platform/log/log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_folder.h"

namespace altar {
namespace {

TEST(Log, CapturesExactLinesWithTheirLevels) {
    Log log;
    // Silencing the console leaves the capture working, which the checks below rely on.
    log.setConsole(false);
    log.info("Ready");
    log.warning("Toas not active");
    log.error("No currency id found");
    EXPECT_TRUE(log.contains("Toas not active"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "No currency id found"));
    EXPECT_FALSE(log.contains(LogLevel::Info, "No currency id found"));
    // One letter more than the captured line, so a near match does not count.
    EXPECT_FALSE(log.contains("Toast not active"));
    EXPECT_EQ(log.captured().size(), 3u);
}

// The file carries every line with the stamp current when it was written; debug lines (raw
// records) reach the file and the capture but never the console.
TEST(Log, TheFileStampsEveryLineAndDebugLinesStayOffTheConsole) {
    testing::TempFolder tmp("log");
    Log log;
    ASSERT_TRUE(log.openFile(tmp / "Logs" / "one.log"));
    ::testing::internal::CaptureStdout();
    log.info("before any stamp");
    log.setTimeStamp("2026-12-24 09:53:39.120");
    log.debug(R"({"itemList":[]})");
    log.setTimeStamp("2026-12-24 09:53:40.000");
    log.info("No save");
    const std::string console = ::testing::internal::GetCapturedStdout();

    EXPECT_EQ(console, "[info] before any stamp\n[info] No save\n");
    // The log still has the file open, so its lines must already have been flushed for this read
    // to see them.
    std::ifstream in(tmp / "Logs" / "one.log");
    std::stringstream file;
    file << in.rdbuf();
    EXPECT_EQ(file.str(),
              "[info] before any stamp\n"
              "2026-12-24 09:53:39.120 [debug] {\"itemList\":[]}\n"
              "2026-12-24 09:53:40.000 [info] No save\n");
    EXPECT_TRUE(log.contains(LogLevel::Debug, R"({"itemList":[]})"));
}

}  // namespace
}  // namespace altar
