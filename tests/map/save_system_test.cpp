#include "map/save_system.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <set>

#include "map/map_fixture.h"
#include "map/record_json.h"
#include "support/files.h"

namespace altar::maptest {
namespace {

using altar::testing::writeFile;

std::string mapRecord(int points) {
    SaveObject record;
    record.savedNodePoints = points;
    return writeRecordText(record);
}

TEST(SaveSystem, NumbersFilesFromOneAndReusesTheLowestFreeNumber) {
    Disk disk;
    MapWorld w(disk);
    EXPECT_FALSE(SaveSystem::Load(w.world).has_value());  // creates the folder, finds nothing
    EXPECT_TRUE(std::filesystem::is_directory(disk.saves()));

    std::filesystem::path written;
    ASSERT_TRUE(SaveSystem::Save(w.world, mapRecord(1), &written));
    EXPECT_EQ(written.filename(), "save_1.txt");
    ASSERT_TRUE(SaveSystem::Save(w.world, mapRecord(2), &written));
    EXPECT_EQ(written.filename(), "save_2.txt");
    EXPECT_EQ(SaveSystem::Load(w.world), mapRecord(2));

    std::filesystem::remove(disk.saves() / "save_1.txt");
    ASSERT_TRUE(SaveSystem::Save(w.world, mapRecord(3), &written));
    EXPECT_EQ(written.filename(), "save_1.txt");
    // save_1.txt is now the newest file, whatever its number.
    EXPECT_EQ(SaveSystem::Load(w.world), mapRecord(3));
}

TEST(SaveSystem, OnEqualWriteTimesTheFileListedFirstIsRead) {
    Disk disk;
    MapWorld w(disk);
    writeFile(disk.saves() / "save_1.txt", mapRecord(1));
    writeFile(disk.saves() / "save_2.txt", mapRecord(2));
    const auto time = std::filesystem::last_write_time(disk.saves() / "save_1.txt");
    std::filesystem::last_write_time(disk.saves() / "save_2.txt", time);

    const auto listed = w.data.listTextFiles(disk.saves());
    ASSERT_EQ(listed.size(), 2u);
    ASSERT_EQ(listed[0].lastWriteNs, listed[1].lastWriteNs);
    const std::string first =
        listed[0].path.filename() == "save_1.txt" ? mapRecord(1) : mapRecord(2);
    EXPECT_EQ(SaveSystem::Load(w.world), first);
}

// Saves in quick succession may share the file system's coarse write time, and the folder
// lists files in no particular order: each save must still read back as the newest.
TEST(SaveSystem, QuickSavesReadBackInOrderAndOnlyTheNewestTwentyStay) {
    Disk disk;
    MapWorld w(disk);
    std::ofstream(disk.data / "keep.txt") << "not a save file";  // outside the save folder
    for (int i = 1; i <= 30; ++i) {
        ASSERT_TRUE(SaveSystem::Save(w.world, mapRecord(i)));
        ASSERT_EQ(SaveSystem::Load(w.world), mapRecord(i)) << "after save " << i;
    }
    EXPECT_EQ(disk.saveFileCount(), static_cast<int>(SaveSystem::kMaxSaveFiles));
    // The pruned ones are the oldest: the remaining records are exactly saves 11 to 30.
    std::set<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(disk.saves())) {
        std::ifstream in(e.path());
        left.insert(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    std::set<std::string> expected;
    for (int i = 11; i <= 30; ++i) {
        expected.insert(mapRecord(i));
    }
    EXPECT_EQ(left, expected);
    EXPECT_TRUE(std::filesystem::exists(disk.data / "keep.txt"));
}

TEST(SaveSystem, UnreadableFilesAreSkippedForTheNextNewestReadableOne) {
    struct Case {
        const char* what;
        std::string text;
        std::string problem;  // part of the error line
    };
    const std::vector<Case> cases = {
        {"not JSON", "{\"savedNodePoints\": 4", "parse error"},
        {"not an object", "[1, 2]", "expected an object"},
        {"a number as text", R"({"savedNodePoints": "three"})",
         "savedNodePoints: expected a whole number"},
        {"a list as a number", R"({"itemList": 5})", "itemList: expected an array"},
        {"an item of the wrong kind", R"({"itemList": [{"amount": true}]})",
         "itemList: expected a whole number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Disk disk;
        MapWorld w(disk);
        ASSERT_TRUE(SaveSystem::Save(w.world, mapRecord(7)));
        ASSERT_TRUE(SaveSystem::Save(w.world, c.text));  // the newest file is the bad one

        EXPECT_EQ(SaveSystem::Load(w.world), mapRecord(7));
        EXPECT_TRUE(logHas(w.world, LogLevel::Error, "save_2.txt' skipped: "));
        EXPECT_TRUE(logHas(w.world, LogLevel::Error, c.problem));

        std::filesystem::remove(disk.saves() / "save_1.txt");
        EXPECT_FALSE(SaveSystem::Load(w.world).has_value());  // only unreadable ones left
    }
}

TEST(SaveSystem, AFolderThatCannotBeMadeIsLoggedAndNothingIsSaved) {
    Disk disk;
    writeFile(disk.saves(), "a file where the save folder belongs");
    MapWorld w(disk);
    EXPECT_FALSE(SaveSystem::Save(w.world, mapRecord(1)));
    EXPECT_TRUE(logHas(w.world, LogLevel::Error, "Save not written"));
    EXPECT_FALSE(SaveSystem::Load(w.world).has_value());
}

TEST(SaveSystem, WithoutADataFolderNothingIsWrittenOrRead) {
    World world;
    world.log().setConsole(false);
    EXPECT_FALSE(SaveSystem::Save(world, mapRecord(1)));
    EXPECT_FALSE(SaveSystem::Load(world).has_value());
    EXPECT_TRUE(logHas(world, LogLevel::Error, "SaveSystem: no data folder"));
}

// A file written while the clock was ahead (or copied in from elsewhere) carries a later time
// than anything written now; a new save must still be the one read back.
TEST(SaveSystem, ANewSaveReadsBackEvenWhenAnOlderFileLooksNewer) {
    Disk disk;
    MapWorld w(disk);
    ASSERT_TRUE(SaveSystem::Save(w.world, mapRecord(1)));
    const auto first = disk.saves() / "save_1.txt";
    std::filesystem::last_write_time(
        first, std::filesystem::last_write_time(first) + std::chrono::hours(1));
    ASSERT_TRUE(SaveSystem::Save(w.world, mapRecord(2)));
    EXPECT_EQ(SaveSystem::Load(w.world), mapRecord(2));
    ASSERT_TRUE(SaveSystem::Save(w.world, mapRecord(3)));
    EXPECT_EQ(SaveSystem::Load(w.world), mapRecord(3));
}

// Only "save_<number>.txt" files are saves: other files in the save folder are never read, not
// even when they are newer, and they take no part in numbering or pruning.
TEST(SaveSystem, OtherFilesInTheFolderAreNeverReadNumberedOrPruned) {
    Disk disk;
    MapWorld w(disk);
    writeFile(disk.saves() / "save_1.txt", mapRecord(1));
    for (const char* name : {"notes.txt", "save_.txt", "save_x1.txt", "backup_save_9.txt",
                             "save_2.txt.bak", "save_01.txt.old"}) {
        writeFile(disk.saves() / name, "not a save record");
    }
    const auto later =
        std::filesystem::last_write_time(disk.saves() / "save_1.txt") + std::chrono::hours(1);
    std::filesystem::last_write_time(disk.saves() / "notes.txt", later);

    EXPECT_EQ(SaveSystem::Load(w.world), mapRecord(1));
    EXPECT_FALSE(logHas(w.world, LogLevel::Error, "skipped"));
    std::filesystem::path written;
    ASSERT_TRUE(SaveSystem::Save(w.world, mapRecord(2), &written));
    EXPECT_EQ(written.filename(), "save_2.txt");
    EXPECT_EQ(SaveSystem::Load(w.world), mapRecord(2));
    EXPECT_TRUE(std::filesystem::exists(disk.saves() / "notes.txt"));
    EXPECT_TRUE(std::filesystem::exists(disk.saves() / "save_x1.txt"));
}

// The next file takes the lowest number no save file has, wherever the gaps are; a name that
// is taken by something else (here a folder) is passed over.
TEST(SaveSystem, TheLowestFreeNumberIsTakenAcrossGaps) {
    struct Case {
        const char* what;
        std::vector<std::string> present;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"an empty folder", {}, "save_1.txt"},
        {"a gap at the start", {"save_2.txt", "save_3.txt"}, "save_1.txt"},
        {"a gap in the middle", {"save_1.txt", "save_2.txt", "save_4.txt"}, "save_3.txt"},
        {"no gap", {"save_1.txt", "save_2.txt", "save_3.txt"}, "save_4.txt"},
        {"a leading zero is another name", {"save_01.txt"}, "save_1.txt"},
        {"a folder under the name", {"save_1.txt", "save_2.txt/"}, "save_3.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Disk disk;
        MapWorld w(disk);
        for (const auto& name : c.present) {
            if (name.back() == '/') {
                std::filesystem::create_directories(disk.saves() / name);
            } else {
                writeFile(disk.saves() / name, mapRecord(0));
            }
        }
        std::filesystem::create_directories(disk.saves());
        std::filesystem::path written;
        ASSERT_TRUE(SaveSystem::Save(w.world, mapRecord(5), &written));
        EXPECT_EQ(written.filename(), c.expected);
        EXPECT_EQ(SaveSystem::Load(w.world), mapRecord(5));
    }
}

// A folder full of old saves is pruned by the first save to the newest twenty, the new one
// among them, and the numbering goes on past the highest old number.
TEST(SaveSystem, TenThousandOldSavesArePrunedToTheNewestTwentyByOneSave) {
    Disk disk;
    MapWorld w(disk);
    std::filesystem::create_directories(disk.saves());
    const auto base = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
    constexpr int kOld = 10000;
    for (int i = 1; i <= kOld; ++i) {
        const auto file = disk.saves() / ("save_" + std::to_string(i) + ".txt");
        std::ofstream(file, std::ios::binary) << mapRecord(i);
        std::filesystem::last_write_time(file, base + std::chrono::seconds(i));
    }
    std::filesystem::path written;
    ASSERT_TRUE(SaveSystem::Save(w.world, mapRecord(0), &written));
    EXPECT_EQ(written.filename(), "save_10001.txt");
    EXPECT_EQ(disk.saveFileCount(), static_cast<int>(SaveSystem::kMaxSaveFiles));
    for (int i = kOld - 18; i <= kOld; ++i) {
        EXPECT_TRUE(std::filesystem::exists(disk.saves() / ("save_" + std::to_string(i) + ".txt")))
            << i;
    }
    EXPECT_EQ(SaveSystem::Load(w.world), mapRecord(0));
    // The numbers below are free again: the next save takes the lowest.
    ASSERT_TRUE(SaveSystem::Save(w.world, mapRecord(1), &written));
    EXPECT_EQ(written.filename(), "save_1.txt");
    EXPECT_EQ(SaveSystem::Load(w.world), mapRecord(1));
}

// Pruning keeps the newest by time, and among files with the same time the ones the folder
// lists first, as loading would pick them.
TEST(SaveSystem, PruningWithEqualTimesKeepsWhatLoadingWouldPick) {
    Disk disk;
    MapWorld w(disk);
    std::filesystem::create_directories(disk.saves());
    const auto time = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (int i = 1; i <= 25; ++i) {
        const auto file = disk.saves() / ("save_" + std::to_string(i) + ".txt");
        std::ofstream(file, std::ios::binary) << mapRecord(i);
        std::filesystem::last_write_time(file, time);
    }
    const auto listed = w.data.listTextFiles(disk.saves());
    ASSERT_EQ(listed.size(), 25u);
    std::set<std::string> expected{"save_26.txt"};
    for (std::size_t i = 0; i + 1 < SaveSystem::kMaxSaveFiles; ++i) {
        expected.insert(listed[i].path.filename().string());
    }
    ASSERT_TRUE(SaveSystem::Save(w.world, mapRecord(0)));
    std::set<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(disk.saves())) {
        left.insert(e.path().filename().string());
    }
    EXPECT_EQ(left, expected);
    EXPECT_EQ(SaveSystem::Load(w.world), mapRecord(0));
}

}  // namespace
}  // namespace altar::maptest
