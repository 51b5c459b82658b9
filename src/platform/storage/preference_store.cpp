/*
 * Keeps small values in a map and copies each change to an SQLite file. The constructor opens the
 * file and loads its rows into values_; after that the getters answer from the map alone. Sets and
 * deletes change the map first and then run a statement prepared in open. Two members decide what
 * a change answers: with db_ open it is written and the result reported, with db_ null and
 * readOnly_ set it is refused, and with neither it succeeds in memory.
 */
#include "platform/storage/preference_store.h"

#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include <sqlite3.h>
#include <unistd.h>

namespace altar {
namespace {

// The value column has no declared type, so SQLite stores what is bound without converting it: the
// integer 5 stays an integer and the text "5" stays a text. load relies on this to tell the two
// kinds apart; a TEXT column would turn the integer into a text.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
    "WITHOUT ROWID";

// The view points into memory owned by the statement and ends with the next step or finalize, so
// callers must copy what they keep. The text is fetched before its size because
// sqlite3_column_text may convert the value, and the size must be that of the converted form.
std::string_view columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return text == nullptr ? std::string_view()
                           : std::string_view(text, static_cast<std::size_t>(size));
}

// SQLite binds a null pointer as SQL NULL, so an empty text must still point somewhere.
void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(),
                      static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Only the kinds load rejects are named, since it deals with integers and texts before calling
// this.
std::string describeKind(int type) {
    switch (type) {
        case SQLITE_FLOAT:
            return "a real number";
        case SQLITE_BLOB:
            return "a blob";
        case SQLITE_NULL:
            return "null";
        default:
            return "an unknown kind of value";
    }
}

}  // namespace

PreferenceStore::PreferenceStore(Log& log, std::filesystem::path file)
    : log_(log), file_(std::move(file)) {
    // A failed open can leave a handle, prepared statements or some of the rows behind. All are
    // dropped, so the store starts empty and in memory only, with readOnly_ still false.
    if (!file_.empty() && !open()) {
        closeDatabase();
        values_.clear();
    }
}

PreferenceStore::~PreferenceStore() {
    closeDatabase();
}

bool PreferenceStore::open() {
    std::error_code ec;
    if (file_.has_parent_path()) {
        // The error code is not looked at here: a folder that could not be created fails the
        // access check below.
        std::filesystem::create_directories(file_.parent_path(), ec);
    }
    const std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : ".";
    const bool exists = std::filesystem::exists(file_, ec);
    // The journal files live next to the database, so the folder must be writable too.
    if (::access(folder.c_str(), W_OK) != 0 || (exists && ::access(file_.c_str(), W_OK) != 0)) {
        if (!exists) {
            log_.error("Cannot create preferences '" + file_.string() +
                       "': the folder cannot be written; keeping them in memory only");
            return false;
        }
        return openReadOnly();
    }
    // SQLite normally hands back a handle even when opening fails. It stays in db_ so that fail
    // can read the reason from it, and the constructor closes it.
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        fail("open");
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Another process holding the file (a second copy of the game) gets a moment to finish.
    sqlite3_busy_timeout(db_, 2000);
    // Nothing is changed (not even the journal mode) before the file is known to be ours.
    if (!isOurs()) {
        return false;
    }

    sqlite3_stmt* mode = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr) != SQLITE_OK ||
        sqlite3_step(mode) != SQLITE_ROW) {
        sqlite3_finalize(mode);
        fail("open");
        return false;
    }
    if (columnText(mode, 0) != "wal") {
        log_.warning("Preferences '" + file_.string() + "' cannot use a write-ahead log; using '" +
                     std::string(columnText(mode, 0)) + "'");
    }
    sqlite3_finalize(mode);

    // FULL syncs the write-ahead log at each commit, where NORMAL could lose the latest commits in
    // a power cut. The table has to exist before the three statements are prepared, because
    // preparing them looks it up.
    if (sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)",
                           -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM preferences WHERE key = ?1", -1, &remove_, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM preferences", -1, &removeAll_, nullptr) != SQLITE_OK) {
        fail("open");
        return false;
    }
    return load();
}

// A new file, or one whose only table is `preferences(key, value)`; anything else belongs to
// some other program and is refused untouched.
bool PreferenceStore::isOurs() {
    sqlite3_stmt* tables = nullptr;
    // An underscore is a wildcard in LIKE, so it is escaped to skip just SQLite's internal tables,
    // such as sqlite_sequence. Opening does not read the file's content, so on the writable path a
    // file that is no database is first noticed by this query.
    if (sqlite3_prepare_v2(db_,
                           "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                           "'sqlite\\_%' ESCAPE '\\'",
                           -1, &tables, nullptr) != SQLITE_OK) {
        fail("open");
        return false;
    }
    std::vector<std::string> names;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(tables)) == SQLITE_ROW) {
        names.emplace_back(columnText(tables, 0));
    }
    sqlite3_finalize(tables);
    // The loop also ends on an error, such as a locked or damaged file; only SQLITE_DONE means the
    // list of names is complete.
    if (step != SQLITE_DONE) {
        fail("open");
        return false;
    }
    if (names.empty() || (names.size() == 1 && names[0] == "preferences")) {
        return true;
    }
    log_.error("Cannot open preferences '" + file_.string() +
               "': it is a database of another program; keeping them in memory only");
    return false;
}

namespace {
// "file:" URI of a path, with the characters that URIs give a meaning escaped.
std::string fileUri(const std::filesystem::path& path, std::string_view query) {
    std::string uri = "file:";
    for (const char c : std::filesystem::absolute(path).string()) {
        // The path /data/50%#1 becomes file:/data/50%25%231, each escaped byte giving one digit
        // for its high four bits and one for its low four. Left as it is, a ? or # in a folder
        // name would end the path early.
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            uri += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    return uri + "?" + std::string(query);
}
}  // namespace

// The player's values are shown even when the data folder cannot be written (a read-only
// mount, a full card): read them without writing a byte, then close the file.
bool PreferenceStore::openReadOnly() {
    // A database in WAL mode needs its shared-memory file; "immutable" reads without it.
    for (const char* query : {"mode=ro", "mode=ro&immutable=1"}) {
        closeDatabase();
        values_.clear();
        const std::string uri = fileUri(file_, query);
        if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
            SQLITE_OK) {
            continue;
        }
        sqlite3_extended_result_codes(db_, 1);
        const bool quiet = std::string_view(query) == "mode=ro";
        if (quiet) {
            // The first attempt's failures are not worth a line: the second one follows.
            sqlite3_stmt* probe = nullptr;
            // Opening succeeds without reading the content, so a small query finds out whether
            // this mode can read the file at all.
            const bool readable = sqlite3_prepare_v2(db_, "SELECT count(*) FROM sqlite_master", -1,
                                                     &probe, nullptr) == SQLITE_OK &&
                                  sqlite3_step(probe) == SQLITE_ROW;
            sqlite3_finalize(probe);
            if (!readable) {
                continue;
            }
        }
        // A failure from here on is final: isOurs or load has logged it, and the next mode is not
        // tried.
        if (!isOurs() || !load()) {
            return false;
        }
        // The rows are in values_ by now. Closing sets db_ to null, which sends later changes to
        // refuseWhenReadOnly.
        closeDatabase();
        readOnly_ = true;
        log_.warning("Preferences '" + file_.string() +
                     "' are read-only: the stored values are shown, changes are not saved");
        return true;
    }
    // Reached only when the second mode's open failed, so the reason logged is that of the last
    // attempt.
    fail("open");
    return false;
}

bool PreferenceStore::load() {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM preferences", -1, &select, nullptr) !=
        SQLITE_OK) {
        fail("open");
        return false;
    }
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key(columnText(select, 0));
        const int type = sqlite3_column_type(select, 1);
        if (type == SQLITE_TEXT) {
            values_[std::move(key)] = std::string(columnText(select, 1));
            continue;
        }
        if (type == SQLITE_INTEGER) {
            const sqlite3_int64 number = sqlite3_column_int64(select, 1);
            // The range is checked on the 64-bit number before the cast: 2147483647 is kept, while
            // 2147483648 is reported and skipped instead of turning into a different number.
            if (number >= std::numeric_limits<std::int32_t>::min() &&
                number <= std::numeric_limits<std::int32_t>::max()) {
                values_[std::move(key)] = static_cast<std::int32_t>(number);
                continue;
            }
            log_.error("Preferences '" + file_.string() + "': key '" + key + "' holds " +
                       std::to_string(number) + ", beyond 32 bits; it reads as absent");
            continue;
        }
        log_.error("Preferences '" + file_.string() + "': key '" + key + "' holds " +
                   describeKind(type) + "; it reads as absent");
    }
    sqlite3_finalize(select);
    // Rows read before an error are already in values_. Returning false makes the constructor
    // clear them, so a half-read file is not taken for the whole one.
    if (step != SQLITE_DONE) {
        fail("read");
        return false;
    }
    return true;
}

void PreferenceStore::closeDatabase() {
    // Finalizing a null statement does nothing, and the pointers are reset afterwards, so this can
    // run at any stage of opening and again in the destructor.
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    sqlite3_finalize(removeAll_);
    upsert_ = remove_ = removeAll_ = nullptr;
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

void PreferenceStore::fail(std::string_view what) {
    const std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    log_.error("Cannot " + std::string(what) + " preferences '" + file_.string() + "': " + reason +
               "; keeping them in memory only");
}

std::int32_t PreferenceStore::getInt(std::string_view key, std::int32_t fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return fallback;
    }
    const auto* number = std::get_if<std::int32_t>(&it->second);
    return number != nullptr ? *number : fallback;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return std::string(fallback);
    }
    const auto* text = std::get_if<std::string>(&it->second);
    return text != nullptr ? *text : std::string(fallback);
}

bool PreferenceStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

bool PreferenceStore::setInt(std::string_view key, std::int32_t value) {
    return store(key, Value(value));
}

bool PreferenceStore::setString(std::string_view key, std::string_view value) {
    return store(key, Value(std::string(value)));
}

// The whole variant is replaced, so a key changes its kind without being deleted first. The map is
// updated before the database is tried, which is why a failed write still leaves the new value
// readable.
bool PreferenceStore::store(std::string_view key, const Value& value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    if (db_ == nullptr) {
        return refuseWhenReadOnly();
    }
    bindText(upsert_, 1, key);
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(upsert_, 2, *number);
    } else {
        bindText(upsert_, 2, std::get<std::string>(value));
    }
    return run(upsert_, "save preference '" + std::string(key) + "'");
}

bool PreferenceStore::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
    }
    if (db_ == nullptr) {
        return refuseWhenReadOnly();
    }
    bindText(remove_, 1, key);
    // Deleting a key without a row also ends in SQLITE_DONE and counts as success. A row that load
    // skipped is removed here too, although values_ never held it.
    return run(remove_, "delete preference '" + std::string(key) + "'");
}

bool PreferenceStore::deleteAll() {
    values_.clear();
    if (db_ == nullptr) {
        return refuseWhenReadOnly();
    }
    return run(removeAll_, "delete all preferences");
}

// Answers for a change made while no database is open: true in memory-only mode, where no file is
// expected to change, and false when the values came from a read-only file.
bool PreferenceStore::refuseWhenReadOnly() {
    if (!readOnly_) {
        return true;
    }
    if (!refusalLogged_) {
        refusalLogged_ = true;
        log_.error("Progress cannot be saved: preferences '" + file_.string() +
                   "' are read-only; changes are kept for this run only");
    }
    return false;
}

bool PreferenceStore::run(sqlite3_stmt* statement, std::string_view what) {
    const int result = sqlite3_step(statement);
    // The message is copied first because the calls below may replace it. Reset and clearing
    // happen after a failure as well: SQLite refuses new bindings on a statement that was stepped
    // and not reset, so the next change would fail too.
    const std::string reason = result == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (result != SQLITE_DONE) {
        log_.error("Cannot " + std::string(what) + " in '" + file_.string() + "': " + reason);
        return false;
    }
    return true;
}

}  // namespace altar
