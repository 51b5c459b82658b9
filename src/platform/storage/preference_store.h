#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/log/log.h"
#include "platform/world/frame_system.h"

struct sqlite3;
struct sqlite3_stmt;

namespace altar {

// Small values by key: 32-bit integers and texts, read with a default.
//
// Kept in an SQLite database ("prefs.sqlite" in the data folder, WAL journal, synchronous=FULL,
// table `preferences(key, value)` where value is an SQLite integer or text) and mirrored in
// memory: reads never touch the disk, and every write is committed before the call returns, so
// a process killed right after a set loses nothing.
//
// Each key holds one kind of value. Reading it as the other kind gives the default (an int
// read as text is not "5"), while hasKey still says it exists; a set of the other kind replaces
// the value and its kind.
//
// When the data folder (or the file) cannot be written, the stored values are read without
// writing anything (`readOnly()`), and changes stay in memory for the run: the first one logs
// one error line. When the database cannot be opened at all (unreadable, not a database, a
// database of another program, folder not creatable) the store logs an error and keeps working
// in memory only for this run; the file is left exactly as it was. Rows it cannot use (numbers
// beyond 32 bits, reals, blobs, nulls) are reported by file and key at load, left in the file, and
// read as absent until a set replaces them.
//
// Main thread only.
class PreferenceStore : public ServiceBase {
  public:
    static constexpr std::string_view kFileName = "prefs.sqlite";

    // An empty path keeps the store in memory without an error (tools and tests).
    PreferenceStore(Log& log, std::filesystem::path file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // True while values are written to the database file.
    bool persistent() const { return db_ != nullptr; }
    // True when the stored values were read from a file that cannot be written.
    bool readOnly() const { return readOnly_; }
    const std::filesystem::path& file() const { return file_; }

    std::int32_t getInt(std::string_view key, std::int32_t fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    bool hasKey(std::string_view key) const;

    // Each returns true when the change reached the file (always true in memory-only mode);
    // on a write failure the change is still kept in memory for this run and an error logged.
    // A read-only store keeps changes in memory and answers false; the first one logs
    // "Progress cannot be saved: ...".
    bool setInt(std::string_view key, std::int32_t value);
    bool setString(std::string_view key, std::string_view value);
    bool deleteKey(std::string_view key);
    bool deleteAll();

  private:
    using Value = std::variant<std::int32_t, std::string>;

    bool open();
    bool openReadOnly();
    bool isOurs();
    bool load();
    void closeDatabase();
    bool store(std::string_view key, const Value& value);
    bool run(sqlite3_stmt* statement, std::string_view what);
    bool refuseWhenReadOnly();
    void fail(std::string_view what);

    Log& log_;
    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    bool readOnly_ = false;
    bool refusalLogged_ = false;
};

}  // namespace altar
