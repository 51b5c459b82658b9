#include "map/save_system.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <set>

#include "map/map_fixture.h"
#include "map/record_json.h"

namespace altar::maptest {
namespace {

std::string mapRecord(int points) {
    SaveObject record;
    record.savedNodePoints = points;
    return writeRecordText(record);
}

void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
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

}  // namespace
}  // namespace altar::maptest
