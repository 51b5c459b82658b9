/*
 * Checks, in real temporary folders, which file a new run gets and which old ones go, then the
 * text form of a time. The run number comes from the files present, so the tests write each
 * returned path themselves before asking for the next.
 */
#include "app/logs_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "platform/time/clock.h"
#include "support/temp_folder.h"

namespace altar {
namespace {

// A set, because directory iteration has no fixed order.
std::set<std::string> namesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        names.insert(e.path().filename().string());
    }
    return names;
}

// Runs number their files up from 1, past 9 by number and not by name, and the oldest go so
// that the new run's file makes ten; files of other names are left alone.
TEST(LogsFolder, EachRunGetsTheNextNumberAndOnlyTheNewestTenStay) {
    testing::TempFolder tmp("logs");
    const auto folder = tmp / "Logs";
    const LogsFolder logs(folder);
    EXPECT_EQ(logs.startRun(), folder / "altarcraft_1.log");
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "notes.txt") << "mine";
    std::ofstream(folder / "altarcraft_x.log") << "not a run";
    // The first pass gets 1 again, since the call above left no file behind.
    for (int run = 1; run <= 12; ++run) {
        const auto file = logs.startRun();
        EXPECT_EQ(file.filename().string(), "altarcraft_" + std::to_string(run) + ".log");
        std::ofstream(file) << "run " << run << "\n";
    }
    std::set<std::string> expected{"notes.txt", "altarcraft_x.log"};
    // Asking for run 12 removed file 2, leaving 3 to 11 plus the new one.
    for (int run = 3; run <= 12; ++run) {
        expected.insert("altarcraft_" + std::to_string(run) + ".log");
    }
    EXPECT_EQ(namesIn(folder), expected);
    EXPECT_EQ(logs.startRun(), folder / "altarcraft_13.log");
    // File 3 goes during the call, before anything is written to file 13.
    EXPECT_FALSE(std::filesystem::exists(folder / "altarcraft_3.log"));
}

TEST(LogsFolder, AFolderThatCannotBeMadeGivesNoFile) {
    testing::TempFolder tmp("logs");
    std::ofstream(tmp / "Logs") << "a file where the folder should be";
    EXPECT_TRUE(LogsFolder(tmp / "Logs").startRun().empty());
}

TEST(LogsFolder, TheStampShowsTheDateAndTheTimeToTheMillisecond) {
    // Nanoseconds are cut, not rounded: 120'999'999 gives .120, not .121.
    EXPECT_EQ(logTimeStamp({2026, 12, 24, 9, 5, 7, 120'999'999}), "2026-12-24 09:05:07.120");
    EXPECT_EQ(logTimeStamp({1, 1, 1, 0, 0, 0, 0}), "0001-01-01 00:00:00.000");
}

}  // namespace
}  // namespace altar
