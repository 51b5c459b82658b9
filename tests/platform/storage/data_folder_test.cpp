/*
 * Checks where the data folder is placed and how files inside it are written, read, listed and
 * deleted. The path tests hand resolveDataFolderPath a lookup function instead of the real
 * environment, so the variables of the machine running them do not matter. The other tests share a
 * fixture with a DataFolder on a temporary folder, and compare returned values with what is really
 * on disk and with the captured log. An absent file or folder must stay silent, while a real
 * failure is expected to leave an error.
 */
#include "platform/storage/data_folder.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/storage/data_folder_path.h"
#include "support/temp_folder.h"

namespace altar {
namespace {

namespace fs = std::filesystem;

class DataFolderTest : public ::testing::Test {
  protected:
    // Turning the console off only quiets the output; lines are still captured, and the tests read
    // them from there.
    DataFolderTest() : folder(log, temp.path()) { log.setConsole(false); }

    // utimensat takes the access time first and the modification time second; both get the same
    // value here. With flags 0 it follows symbolic links.
    void setModificationTime(const fs::path& path, std::int64_t seconds, long nanoseconds) {
        const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }

    // Looks at one level only and includes folders and dot files, so a leftover hidden temporary
    // would show up in the comparison.
    std::set<std::string> namesIn(const fs::path& path) {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(path)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    // Members are initialised in this order, and folder is built from log and temp, so it has to
    // stay last.
    Log log;
    testing::TempFolder temp;
    DataFolder folder;
};

TEST(DataFolderPath, ChoosesOverrideThenXdgThenHome) {
    Log log;
    log.setConsole(false);
    struct Case {
        std::map<std::string, std::string> environment;
        std::optional<fs::path> override;
        fs::path expected;
    };
    // An override is returned as it stands, while the other two sources get the altarcraft folder
    // appended. An empty or relative XDG_DATA_HOME falls through to HOME, and an empty override
    // counts as none.
    const Case cases[] = {
        {{{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, fs::path("/custom/dir"), "/custom/dir"},
        {{{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, std::nullopt, "/xdg/altarcraft"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}},
         std::nullopt,
         "/home/p/.local/share/altarcraft"},
        {{{"XDG_DATA_HOME", "relative/xdg"}, {"HOME", "/home/p"}},
         std::nullopt,
         "/home/p/.local/share/altarcraft"},
        {{{"HOME", "/home/p"}}, std::nullopt, "/home/p/.local/share/altarcraft"},
        {{{"HOME", "/home/p"}}, fs::path(""), "/home/p/.local/share/altarcraft"},
    };
    for (const auto& c : cases) {
        // Tells an unset variable (nullopt) from one set to an empty string, since the cases cover
        // both.
        const auto lookup = [&](const char* name) -> std::optional<std::string> {
            const auto it = c.environment.find(name);
            return it == c.environment.end() ? std::nullopt : std::optional(it->second);
        };
        EXPECT_EQ(resolveDataFolderPath(c.override, lookup, log), c.expected);
    }
}

TEST(DataFolderPath, RelativeOverrideIsTakenFromTheCurrentFolder) {
    Log log;
    const auto none = [](const char*) -> std::optional<std::string> { return std::nullopt; };
    EXPECT_EQ(resolveDataFolderPath(fs::path("play/data"), none, log),
              fs::current_path() / "play" / "data");
}

// The account's home differs between machines, so only the shape of the result is checked:
// absolute and ending in share/altarcraft.
TEST(DataFolderPath, WithoutHomeVariableUsesTheAccountsHome) {
    Log log;
    const auto none = [](const char*) -> std::optional<std::string> { return std::nullopt; };
    const auto path = resolveDataFolderPath(std::nullopt, none, log);
    EXPECT_TRUE(path.is_absolute());
    EXPECT_EQ(path.filename(), "altarcraft");
    EXPECT_EQ(path.parent_path().filename(), "share");
}

TEST_F(DataFolderTest, WriteThenReadGivesExactlyTheText) {
    // The length is given because the text holds a zero byte: 5 + 1 + 4 + 1 = 11. Without it the
    // string would end after the first 5 bytes.
    const std::string binary("line\n\0tail\xff", 11);
    // The empty text matters too: it must come back as an empty string, not as nullopt, which
    // stands for a missing file.
    for (const std::string& text :
         {std::string("{\"a\":1}\n"), std::string(), binary, std::string(3'000'000, 'x')}) {
        ASSERT_TRUE(folder.writeText("file.txt", text));
        EXPECT_EQ(folder.readText("file.txt"), text);
        EXPECT_EQ(folder.readText(temp / "file.txt"), text);  // absolute form, same file
    }
    // The second text is shorter, so bytes kept from the first would show, as in "shortcontent
    // here".
    ASSERT_TRUE(folder.writeText("file.txt", "long content here"));
    ASSERT_TRUE(folder.writeText("file.txt", "short"));
    EXPECT_EQ(folder.readText("file.txt"), "short");
    EXPECT_EQ(namesIn(temp.path()), std::set<std::string>{"file.txt"});  // no temporaries left
    EXPECT_TRUE(log.captured().empty());
}

// The UTF-8 mark is the three bytes EF BB BF. One inside the text is content and stays, and so do
// two bytes of an incomplete mark.
TEST_F(DataFolderTest, ReadStripsOnlyALeadingByteOrderMark) {
    ASSERT_TRUE(folder.writeText("bom.txt", "\xEF\xBB\xBF{\"x\":\"\xEF\xBB\xBF\"}"));
    EXPECT_EQ(folder.readText("bom.txt"), "{\"x\":\"\xEF\xBB\xBF\"}");
    ASSERT_TRUE(folder.writeText("partial.txt", "\xEF\xBB"));
    EXPECT_EQ(folder.readText("partial.txt"), "\xEF\xBB");
}

TEST_F(DataFolderTest, MissingFileReadsAsNothingWithoutAnError) {
    EXPECT_EQ(folder.readText("nothing.txt"), std::nullopt);
    EXPECT_EQ(folder.readText("no/such/folder/nothing.txt"), std::nullopt);
    EXPECT_TRUE(log.captured().empty());
}

// Unlike a missing file, a path that exists but cannot be read is logged, although the caller gets
// nullopt in both cases.
TEST_F(DataFolderTest, UnreadablePathReadsAsNothingAndNamesThePath) {
    ASSERT_TRUE(folder.createFolder("Saves"));
    EXPECT_EQ(folder.readText("Saves"), std::nullopt);
    EXPECT_TRUE(log.contains(LogLevel::Error,
                             "Cannot read '" + (temp / "Saves").string() + "': Is a directory"));
}

// writeText does not create parent folders, so callers need createFolder first. The failure gives
// exactly one error, naming the full path.
TEST_F(DataFolderTest, WriteIntoMissingFolderFailsAndLeavesNothing) {
    EXPECT_FALSE(folder.writeText("Saves/save_1.txt", "{}"));
    EXPECT_FALSE(folder.exists("Saves"));
    ASSERT_EQ(log.captured().size(), 1u);
    EXPECT_EQ(log.captured()[0].level, LogLevel::Error);
    EXPECT_NE(log.captured()[0].text.find((temp / "Saves" / "save_1.txt").string()),
              std::string::npos);
}

TEST_F(DataFolderTest, WriteOverAFolderFailsAndKeepsIt) {
    ASSERT_TRUE(folder.createFolder("taken.txt"));
    EXPECT_FALSE(folder.writeText("taken.txt", "x"));
    EXPECT_TRUE(fs::is_directory(temp / "taken.txt"));
    // The folder is the only name left, so the failed write took its temporary away as well.
    EXPECT_EQ(namesIn(temp.path()), std::set<std::string>{"taken.txt"});
}

// Replacing the file with a new one under default permissions could open a private file to other
// users, so the old mode has to carry over.
TEST_F(DataFolderTest, RewriteKeepsTheFilesPermissions) {
    ASSERT_TRUE(folder.writeText("private.txt", "one"));
    fs::permissions(temp / "private.txt", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(folder.writeText("private.txt", "two"));
    EXPECT_EQ(fs::status(temp / "private.txt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(DataFolderTest, CreateFolderMakesParentsAndRefusesAFileInTheWay) {
    EXPECT_TRUE(folder.createFolder("a/b/c"));
    EXPECT_TRUE(folder.createFolder("a/b/c"));  // already there
    EXPECT_TRUE(fs::is_directory(temp / "a" / "b" / "c"));
    EXPECT_TRUE(folder.exists("a/b"));

    ASSERT_TRUE(folder.writeText("plain", "x"));
    EXPECT_FALSE(folder.createFolder("plain"));
    // Here the obstacle is the parent, yet the error names the path that was asked for.
    EXPECT_FALSE(folder.createFolder("plain/sub"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Cannot create folder '" + (temp / "plain").string() +
                                                  "': Not a directory"));
    EXPECT_TRUE(log.contains(
        LogLevel::Error,
        "Cannot create folder '" + (temp / "plain" / "sub").string() + "': Not a directory"));
}

TEST_F(DataFolderTest, ListsOnlyRegularTxtFilesWithNanosecondTimes) {
    ASSERT_TRUE(folder.createFolder("Saves/folder.txt"));
    for (const char* name :
         {"save_1.txt", "save_2.txt", ".txt", "notes.TXT", "save_3.txt.bak", "readme"}) {
        ASSERT_TRUE(folder.writeText(fs::path("Saves") / name, name));
    }
    fs::create_symlink(temp / "Saves" / "save_1.txt", temp / "Saves" / "link.txt");
    fs::create_symlink(temp / "gone", temp / "Saves" / "dangling.txt");
    // A temporary left by a killed writer must never look like a save.
    ASSERT_TRUE(folder.writeText("Saves/.save_4.txt.tmp.123.0", "half"));

    // The two times are one nanosecond apart. Cut to microseconds, both would end in 123456 and
    // the saves could not be put in order.
    setModificationTime(temp / "Saves" / "save_1.txt", 1'700'000'000, 123'456'789);
    setModificationTime(temp / "Saves" / "save_2.txt", 1'700'000'000, 123'456'790);

    std::map<std::string, std::int64_t> listed;
    for (const auto& entry : folder.listTextFiles("Saves")) {
        EXPECT_EQ(entry.path.parent_path(), temp / "Saves");
        listed[entry.path.filename().string()] = entry.lastWriteNs;
    }
    // The four are save_1.txt, save_2.txt, link.txt and .txt. The ending is case-sensitive, which
    // drops notes.TXT, and the folder, the dangling link and the temporary are left out too.
    EXPECT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed.at("save_1.txt"), 1'700'000'000'123'456'789);
    EXPECT_EQ(listed.at("save_2.txt"), 1'700'000'000'123'456'790);
    // A link is listed under its own name but with the time of the file it points to.
    EXPECT_EQ(listed.at("link.txt"), 1'700'000'000'123'456'789);
    // std::filesystem sees no extension in the name .txt, so a filter built on extension() would
    // miss this file.
    EXPECT_TRUE(listed.count(".txt"));
    EXPECT_TRUE(log.captured().empty());
}

// A folder not made yet simply has no files, so it is not logged. A file under that name also
// gives an empty list, but with an error.
TEST_F(DataFolderTest, ListingAMissingFolderIsEmptyAndAFileIsAnError) {
    EXPECT_TRUE(folder.listTextFiles("Saves").empty());
    EXPECT_TRUE(log.captured().empty());

    ASSERT_TRUE(folder.writeText("Saves", "not a folder"));
    EXPECT_TRUE(folder.listTextFiles("Saves").empty());
    ASSERT_EQ(log.captured().size(), 1u);
    EXPECT_NE(log.captured()[0].text.find("Cannot list folder '" + (temp / "Saves").string()),
              std::string::npos);
}

// Success means the file is absent afterwards, so deleting it twice is fine. A folder is refused
// with one log line even when empty, a case std::filesystem::remove would accept.
TEST_F(DataFolderTest, DeleteRemovesFilesOnly) {
    ASSERT_TRUE(folder.writeText("x.txt", "x"));
    EXPECT_TRUE(folder.deleteFile("x.txt"));
    EXPECT_FALSE(folder.exists("x.txt"));
    EXPECT_TRUE(folder.deleteFile("x.txt"));  // already gone
    EXPECT_TRUE(log.captured().empty());

    ASSERT_TRUE(folder.createFolder("dir"));
    EXPECT_FALSE(folder.deleteFile("dir"));
    EXPECT_TRUE(folder.exists("dir"));
    EXPECT_EQ(log.captured().size(), 1u);
}

}  // namespace
}  // namespace altar
