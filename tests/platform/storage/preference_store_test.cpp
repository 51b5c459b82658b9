/*
 * Checks that a key-value store of integers and strings, kept in an SQLite file, gives back what
 * was written and degrades in a defined way when the file cannot be used. The usual pattern is a
 * first store in an inner block, whose destructor closes the file, then a second store on the same
 * path, so the later reads are answered from disk and not from the first store's memory. Where the
 * store's own view is not enough, the fixture opens the file through raw SQLite or compares its
 * bytes. The shared log captures lines without printing them, so tests can demand an exact message
 * or complete silence.
 */
#include "platform/storage/preference_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>

#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_folder.h"

namespace altar {
namespace {

namespace fs = std::filesystem;

class PreferenceStoreTest : public ::testing::Test {
  protected:
    // Only console output is turned off; the log still captures its lines, which the tests read
    // through captured(), contains() and count().
    PreferenceStoreTest() { log.setConsole(false); }

    fs::path file() const { return temp / "prefs.sqlite"; }

    // Runs SQL on the file through a connection of its own, as another SQLite client would.
    void execute(const std::string& sql) {
        // An ASSERT here returns from this helper only, so the calling test goes on after a failed
        // open.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << (error != nullptr ? error : "");
        // SQLite allocates the error text, so it must be released with sqlite3_free; when the
        // statement succeeded the pointer is null and the call does nothing.
        sqlite3_free(error);
        sqlite3_close(db);
    }

    // Returns -1 when the open, the prepare or the step fails, so a broken query cannot pass for a
    // count of 0. The condition is pasted into the SQL as it stands, so pass only literals written
    // in the tests.
    int countRows(const std::string& condition) {
        sqlite3* db = nullptr;
        sqlite3_stmt* query = nullptr;
        int count = -1;
        if (sqlite3_open(file().c_str(), &db) == SQLITE_OK &&
            sqlite3_prepare_v2(db, ("SELECT count(*) FROM preferences WHERE " + condition).c_str(),
                               -1, &query, nullptr) == SQLITE_OK &&
            sqlite3_step(query) == SQLITE_ROW) {
            count = sqlite3_column_int(query, 0);
        }
        // The statement has to be finalized before the close, because sqlite3_close refuses with
        // SQLITE_BUSY while a statement is outstanding. Both calls accept null, which covers the
        // early failures above.
        sqlite3_finalize(query);
        sqlite3_close(db);
        return count;
    }

    // Binary mode keeps the bytes unchanged for exact comparison. A file that cannot be opened
    // yields an empty string, not an error.
    std::string readBytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    testing::TempFolder temp;
    Log log;
};

TEST_F(PreferenceStoreTest, ValuesSurviveCloseAndReopen) {
    // The explicit length 10 keeps the embedded zero byte: 3 letters, 2 bytes of UTF-8, the zero,
    // then 4 letters. Without it the string would end after 5 bytes. The 100,000 letters behind it
    // reveal any truncation of long values.
    const std::string text = std::string("caf\xc3\xa9\0zero", 10) + std::string(100'000, 't');
    {
        PreferenceStore prefs(log, file());
        ASSERT_TRUE(prefs.persistent());
        EXPECT_TRUE(prefs.setInt("igc_coin", 250));
        EXPECT_TRUE(prefs.setInt("min", std::numeric_limits<std::int32_t>::min()));
        EXPECT_TRUE(prefs.setInt("max", std::numeric_limits<std::int32_t>::max()));
        EXPECT_TRUE(prefs.setString("data_key", "{\"unlockedPoints\":3}"));
        EXPECT_TRUE(prefs.setString("long", text));
        EXPECT_TRUE(prefs.setString("empty", ""));
        // The empty string is a legal key of its own, distinct from the key named "empty" on the
        // line before.
        EXPECT_TRUE(prefs.setInt("", 7));
        EXPECT_TRUE(prefs.setInt("igc_coin", 260));  // overwrite
        EXPECT_TRUE(prefs.setInt("gone", 1));
        EXPECT_TRUE(prefs.deleteKey("gone"));
    }
    // The first store is closed by now, so these reads prove what reached the file.
    PreferenceStore prefs(log, file());
    EXPECT_EQ(prefs.getInt("igc_coin", -1), 260);
    EXPECT_EQ(prefs.getInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(prefs.getInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(prefs.getString("data_key"), "{\"unlockedPoints\":3}");
    EXPECT_EQ(prefs.getString("long"), text);
    EXPECT_TRUE(prefs.hasKey("empty"));
    // A stored empty string differs from an absent key: were it treated as absent, this would
    // return "default".
    EXPECT_EQ(prefs.getString("empty", "default"), "");
    EXPECT_EQ(prefs.getInt("", 0), 7);
    EXPECT_FALSE(prefs.hasKey("gone"));
    EXPECT_EQ(prefs.getInt("gone", 42), 42);
    // Covers both stores, since they share the fixture's log: normal use must not log anything.
    EXPECT_TRUE(log.captured().empty());
}

TEST_F(PreferenceStoreTest, AbsentKeysGiveTheDefault) {
    PreferenceStore prefs(log, file());
    EXPECT_FALSE(prefs.hasKey("level"));
    EXPECT_EQ(prefs.getInt("level"), 0);
    EXPECT_EQ(prefs.getInt("level", 3), 3);
    EXPECT_EQ(prefs.getString("name"), "");
    EXPECT_EQ(prefs.getString("name", "guest"), "guest");
}

TEST_F(PreferenceStoreTest, ReadingTheOtherKindGivesTheDefault) {
    {
        PreferenceStore prefs(log, file());
        prefs.setInt("count", 5);
        // The text consists of digits on purpose: getInt must still give its default -1, not
        // convert it to 12.
        prefs.setString("label", "12");
        EXPECT_EQ(prefs.getString("count", "none"), "none");
        EXPECT_EQ(prefs.getInt("label", -1), -1);
        EXPECT_TRUE(prefs.hasKey("count"));
        prefs.setString("count", "five");  // a set of the other kind replaces the kind
    }
    // After reopening, the kind has to come from the file: "count" is now text although it was
    // first written as an integer.
    PreferenceStore prefs(log, file());
    EXPECT_EQ(prefs.getInt("count", -1), -1);
    EXPECT_EQ(prefs.getString("count"), "five");
    EXPECT_EQ(prefs.getInt("label", -1), -1);
}

TEST_F(PreferenceStoreTest, DeleteAllEmptiesTheFile) {
    {
        PreferenceStore prefs(log, file());
        prefs.setInt("a", 1);
        prefs.setString("b", "2");
        EXPECT_TRUE(prefs.deleteAll());
        EXPECT_FALSE(prefs.hasKey("a"));
        // A set after deleteAll must work on the same open store and reach the file, so clearing
        // may not leave the table unusable.
        prefs.setInt("after", 3);
    }
    PreferenceStore prefs(log, file());
    EXPECT_FALSE(prefs.hasKey("a"));
    EXPECT_FALSE(prefs.hasKey("b"));
    EXPECT_EQ(prefs.getInt("after"), 3);
}

TEST_F(PreferenceStoreTest, KeysAreDataNotSql) {
    // Pasted into a quoted SQL literal, this key would close the quote and drop the table. Bound
    // as a parameter it is just an odd name, which must read back unchanged.
    const std::string nasty = "x'); DROP TABLE preferences; --";
    {
        PreferenceStore prefs(log, file());
        prefs.setInt("keep", 1);
        prefs.setString(nasty, "\"quoted\" 'text'");
        // No such key exists, so nothing may be deleted. Pasted into a WHERE clause, the text
        // would turn the condition into one that is true for each row, and "keep" would be lost.
        prefs.deleteKey("keep' OR '1'='1");
    }
    PreferenceStore prefs(log, file());
    EXPECT_EQ(prefs.getInt("keep"), 1);
    EXPECT_EQ(prefs.getString(nasty), "\"quoted\" 'text'");
}

TEST_F(PreferenceStoreTest, FileIsAPlainSqliteDatabaseInWalMode) {
    {
        PreferenceStore prefs(log, file());
        prefs.setInt("level", 4);
        prefs.setString("EQUIPPED_CHARACTER", "knight");
    }
    // Reads through raw SQLite, so the table name, the column names and the storage types are
    // pinned as a format that other tools can rely on. Renaming a column breaks this test even if
    // the store still agrees with itself.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT key, typeof(value), value FROM preferences ORDER BY key", -1,
                           &query, nullptr),
        SQLITE_OK);
    std::vector<std::string> rows;
    while (sqlite3_step(query) == SQLITE_ROW) {
        // Column text is copied into a std::string at once because SQLite's pointer is valid only
        // until the next step. It also turns the integer 4 into "4", which is why typeof(value) is
        // selected separately to show the real type.
        rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(query, 0))) +
                       "|" + reinterpret_cast<const char*>(sqlite3_column_text(query, 1)) + "|" +
                       reinterpret_cast<const char*>(sqlite3_column_text(query, 2)));
    }
    sqlite3_finalize(query);
    // WAL mode is recorded in the database file itself, so this fresh connection reports what the
    // store set earlier.
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &query, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)), "wal");
    sqlite3_finalize(query);
    sqlite3_close(db);
    // The order follows byte values, where capitals sort before small letters, so
    // "EQUIPPED_CHARACTER" precedes "level".
    EXPECT_EQ(rows,
              (std::vector<std::string>{"EQUIPPED_CHARACTER|text|knight", "level|integer|4"}));
}

TEST_F(PreferenceStoreTest, CreatesTheDataFolderWhenMissing) {
    // Two levels are missing here, "new" and "data", so creating just the last folder would not be
    // enough.
    const auto nested = temp / "new" / "data" / "prefs.sqlite";
    {
        PreferenceStore prefs(log, nested);
        EXPECT_TRUE(prefs.persistent());
        prefs.setInt("x", 1);
    }
    // The temporary store lives until the end of this statement, which is long enough for the
    // read.
    EXPECT_EQ(PreferenceStore(log, nested).getInt("x"), 1);
}

TEST_F(PreferenceStoreTest, UnusableRowsAreReportedByKeyAndKeptInTheFile) {
    { PreferenceStore prefs(log, file()); }
    // The empty block above created the table, so these rows can be added behind the store's back.
    // 5000000000 exceeds the 32-bit maximum of 2147483647, 1.5 is not an integer and the blob is
    // neither kind; only 'ok' is usable.
    execute(
        "INSERT INTO preferences VALUES ('ok', 9), ('wide', 5000000000), ('real', 1.5), "
        "('blob', x'00ff')");
    PreferenceStore prefs(log, file());
    EXPECT_EQ(prefs.getInt("ok"), 9);
    // An unusable row counts as absent for hasKey as well as for the getters, so the two never
    // disagree about it.
    EXPECT_FALSE(prefs.hasKey("wide"));
    EXPECT_EQ(prefs.getInt("wide", -1), -1);
    EXPECT_FALSE(prefs.hasKey("real"));
    const std::string where = "Preferences '" + file().string() + "': key ";
    EXPECT_TRUE(log.contains(
        LogLevel::Error, where + "'wide' holds 5000000000, beyond 32 bits; it reads as absent"));
    EXPECT_TRUE(
        log.contains(LogLevel::Error, where + "'real' holds a real number; it reads as absent"));
    EXPECT_TRUE(log.contains(LogLevel::Error, where + "'blob' holds a blob; it reads as absent"));

    // Unusable rows stay in the file; a set replaces one.
    prefs.setInt("real", 2);
    EXPECT_EQ(prefs.getInt("real"), 2);
    // Counted through a second connection while the store is still open, which shows that the set
    // of "real" replaced that row alone and that 'wide' was not cut down to 32 bits.
    EXPECT_EQ(countRows("key = 'wide' AND value = 5000000000"), 1);
    EXPECT_EQ(countRows("key = 'blob' AND typeof(value) = 'blob'"), 1);
    EXPECT_EQ(countRows("key = 'real' AND value = 2"), 1);
}

TEST_F(PreferenceStoreTest, UnopenableFileFallsBackToMemoryAndLeavesTheFileAlone) {
    const std::string garbage = "this is not an SQLite database, just some bytes\n";
    {
        // The inner block closes the stream, so the bytes are on disk before the store looks at
        // them.
        std::ofstream out(file(), std::ios::binary);
        out << garbage;
    }
    {
        PreferenceStore prefs(log, file());
        EXPECT_FALSE(prefs.persistent());
        EXPECT_TRUE(log.contains(LogLevel::Error,
                                 "Cannot open preferences '" + file().string() +
                                     "': file is not a database; keeping them in memory only"));
        // In the memory fallback, sets and deletes report success although persistent() is false.
        // A caller who needs to know whether values outlast the run must ask persistent().
        EXPECT_TRUE(prefs.setInt("level", 2));
        EXPECT_EQ(prefs.getInt("level"), 2);
        EXPECT_TRUE(prefs.setString("name", "p"));
        EXPECT_TRUE(prefs.deleteKey("name"));
        EXPECT_FALSE(prefs.hasKey("name"));
    }
    // Compared after the store is gone, so a write made while closing would be noticed too.
    EXPECT_EQ(readBytes(file()), garbage);

    // Drops the message of the first half; otherwise the size check below would count 2 lines.
    log.clearCapture();
    const auto folderInTheWay = temp / "folder.sqlite";
    fs::create_directory(folderInTheWay);
    PreferenceStore prefs(log, folderInTheWay);
    EXPECT_FALSE(prefs.persistent());
    ASSERT_EQ(log.captured().size(), 1u);
    // rfind with position 0 matches only at the start, so this is a prefix test. The reason after
    // the path is left open, unlike in the case above.
    EXPECT_EQ(
        log.captured()[0].text.rfind("Cannot open preferences '" + folderInTheWay.string(), 0), 0u);
}

// A database some other program made is refused exactly as it is: not even its journal mode
// changes, and no table of ours is added.
TEST_F(PreferenceStoreTest, AForeignDatabaseIsLeftExactlyAsItWas) {
    execute(
        "CREATE TABLE scores (player TEXT, points INTEGER); INSERT INTO scores VALUES "
        "('ann', 50)");
    // The comparison is by bytes because switching to WAL changes the file header, which a look at
    // the tables would not show.
    const std::string before = readBytes(file());
    {
        PreferenceStore prefs(log, file());
        EXPECT_FALSE(prefs.persistent());
        EXPECT_TRUE(log.contains(LogLevel::Error, "Cannot open preferences '" + file().string() +
                                                      "': it is a database of another program; "
                                                      "keeping them in memory only"));
    }
    EXPECT_EQ(readBytes(file()), before);
    EXPECT_FALSE(fs::exists(file().string() + "-wal"));
}

// A data folder that cannot be written (a read-only mount; for other users a folder without
// write permission) still shows the player's values; changes are refused with one line.
TEST_F(PreferenceStoreTest, AReadOnlyFolderShowsTheStoredValuesAndRefusesChangesOnce) {
    // A subfolder is used so that only it is locked, while the temp folder stays writable for the
    // copy and the cleanup.
    const fs::path folder = temp / "data";
    fs::create_directories(folder);
    const fs::path stored = folder / "prefs.sqlite";
    {
        PreferenceStore prefs(log, stored);
        ASSERT_TRUE(prefs.setInt("igc_coin", 50));
        ASSERT_TRUE(prefs.setString("name", "ann"));
    }
    bool mounted = false;
    if (::geteuid() == 0) {
        // Root writes through permissions: make the folder a read-only mount of its copy.
        const fs::path copy = temp / "copy";
        fs::copy(folder, copy, fs::copy_options::recursive);
        // An empty tmpfs is mounted over the folder, filled from the copy and only then made
        // read-only; the other order would refuse the cp. The original files stay hidden beneath
        // the mount.
        const std::string mount = "mount -t tmpfs -o size=1m tmpfs '" + folder.string() +
                                  "' 2>/dev/null && cp -a '" + copy.string() + "/.' '" +
                                  folder.string() + "' && mount -o remount,ro '" + folder.string() +
                                  "'";
        // Mounting can be refused even for root, for example in a container. The chain may have
        // stopped after the first mount, so an unmount is tried before the test is skipped.
        if (std::system(mount.c_str()) != 0) {
            std::system(("umount '" + folder.string() + "' 2>/dev/null").c_str());
            GTEST_SKIP() << "cannot make a read-only mount here";
        }
        mounted = true;
    } else {
        // Read and execute still allow listing and opening the file, but no new file can be
        // created beside it, such as the ones SQLite uses for WAL.
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    }
    const std::string before = readBytes(stored);
    log.clearCapture();
    {
        PreferenceStore prefs(log, stored);
        EXPECT_TRUE(prefs.readOnly());
        EXPECT_FALSE(prefs.persistent());
        EXPECT_EQ(prefs.getInt("igc_coin"), 50);
        EXPECT_EQ(prefs.getString("name"), "ann");
        // The return value tells whether the change was saved, not whether it took effect: false
        // here, yet the next read gives 60.
        EXPECT_FALSE(prefs.setInt("igc_coin", 60));
        EXPECT_EQ(prefs.getInt("igc_coin"), 60);  // kept for the run
        EXPECT_FALSE(prefs.deleteKey("name"));
        // The set and the delete were both refused, yet one line is expected, so repeated changes
        // do not flood the log.
        EXPECT_EQ(log.count("Progress cannot be saved: preferences '" + stored.string() +
                            "' are read-only; changes are kept for this run only"),
                  1u);
    }
    EXPECT_EQ(readBytes(stored), before);
    // The mount or the permissions must be undone so the folder can be removed. The checks in the
    // block above are EXPECTs, so a failing one still reaches this point.
    if (mounted) {
        EXPECT_EQ(std::system(("umount '" + folder.string() + "'").c_str()), 0);
    } else {
        fs::permissions(folder, fs::perms::owner_all);
    }
}

TEST_F(PreferenceStoreTest, EmptyPathMeansMemoryOnlyWithoutComplaint) {
    // An empty path is a request for memory only, so unlike a failed open it must leave the log
    // empty.
    PreferenceStore prefs(log, {});
    EXPECT_FALSE(prefs.persistent());
    prefs.setInt("a", 1);
    EXPECT_EQ(prefs.getInt("a"), 1);
    EXPECT_TRUE(log.captured().empty());
}

// The writes of a process killed the moment they returned are all in the file.
TEST_F(PreferenceStoreTest, WritesSurviveAKillRightAfterTheyReturn) {
    {
        // Seeds a key for the child to delete. The block closes this store before the fork,
        // because an SQLite connection must not be carried into a child process.
        PreferenceStore prefs(log, file());
        prefs.setString("doomed", "old");
    }
    // The child sends one byte once its writes have returned, so the parent kills it after that
    // moment and without guessing a delay.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        Log childLog;
        childLog.setConsole(false);
        PreferenceStore prefs(childLog, file());
        bool ok = prefs.persistent();
        // The call stands left of && so that it runs even when an earlier step failed; with ok
        // first, it would be skipped.
        ok = prefs.setInt("igc_coin", 1234) && ok;
        ok = prefs.setString("EQUIPPED_CHARACTER", "mage") && ok;
        ok = prefs.deleteKey("doomed") && ok;
        const char report = ok ? 'y' : 'n';
        if (::write(pipeFds[1], &report, 1) != 1) {
            ::_exit(3);
        }
        // The child must never leave this branch: returning would run the destructors, closing the
        // database properly, and then the rest of the test in a second process.
        for (;;) {
            ::pause();  // killed here, with the connection still open
        }
    }
    ::close(pipeFds[1]);
    char report = 0;
    // If the child died before reporting, the read sees end of file and returns 0, because the
    // parent has closed its own write end. The result is checked only after the kill and waitpid,
    // so no child is left behind.
    const bool got = ::read(pipeFds[0], &report, 1) == 1;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipeFds[0]);
    ASSERT_TRUE(got);
    ASSERT_EQ(report, 'y');
    // Confirms that the signal ended the child; a normal exit would mean the kill was not what was
    // tested.
    ASSERT_TRUE(WIFSIGNALED(status));

    // Nobody closed the child's connection, so its changes may still be in the WAL file, and this
    // open has to pick them up from there.
    PreferenceStore prefs(log, file());
    ASSERT_TRUE(prefs.persistent());
    EXPECT_EQ(prefs.getInt("igc_coin"), 1234);
    EXPECT_EQ(prefs.getString("EQUIPPED_CHARACTER"), "mage");
    EXPECT_FALSE(prefs.hasKey("doomed"));
    EXPECT_TRUE(log.captured().empty());
}

}  // namespace
}  // namespace altar
