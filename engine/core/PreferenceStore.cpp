/*
 * Keeps typed preferences as rows of one SQLite table, with a mutex around the calls that use it.
 * The constructor opens and checks the file, and the outcome picks the path: a good file is used
 * in place, a bad one is renamed aside and replaced by a new store, and one that cannot be reached
 * gives way to an in-memory database. From then on each getter and setter borrows a statement
 * prepared at opening, binds it, steps it and resets it under the lock. A null statements_ means
 * that no database could be opened; reads then give their default and writes return false.
 */
#include "engine/core/PreferenceStore.h"

#include <sqlite3.h>

#include <charconv>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Marks the file as ours, so a foreign SQLite database in its place is recognised.
constexpr int kApplicationId = 0x4B535046;  // "KSPF"
// A file with any other version is treated like a bad one and moved aside, so raising this number
// without also adding a migration would make existing stores start empty.
constexpr int kSchemaVersion = 1;
// Another process (the developer tool beside the game) may hold the write lock briefly.
constexpr int kBusyTimeoutMs = 5000;

// One transaction, so an interrupted creation leaves either an empty database or a complete,
// marked one. IMMEDIATE takes the write lock at the start, and IF NOT EXISTS lets a second process
// that waited for that lock pass without an error. The type numbers 0, 1 and 2 are
// PreferenceType's values in declaration order, so reordering the enum would misread stored files.
// The value column has no declared type, so SQLite keeps each value in the form it was bound in,
// which the getters check.
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS prefs("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  type INTEGER NOT NULL CHECK (type IN (0, 1, 2)),"
    "  value NOT NULL"
    ") WITHOUT ROWID;"
    "PRAGMA application_id = 1263751238;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
// The SQL text has to spell both numbers out. Changing a constant stops the build here, as a
// reminder that the text above must change with it.
static_assert(kApplicationId == 1263751238);
static_assert(kSchemaVersion == 1);

// Empty views may carry a null pointer, which SQLite would store as NULL instead of "".
const char* TextPointer(std::string_view text) { return text.data() ? text.data() : ""; }

// SQLITE_STATIC makes SQLite keep the pointer instead of copying, so the text must stay alive
// until the statement has been stepped and its bindings cleared. The length goes along with the
// pointer, so the view needs no terminating zero.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, TextPointer(text), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

// Puts a statement back for its next use whatever happened to this one.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() {
        // A statement left standing on a row would keep its read transaction open; the reset ends
        // it. Clearing the bindings drops the borrowed text pointers before their owners can go
        // away.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

// Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and
// 779 & 0xff is 11, SQLITE_CORRUPT. Comparing the full code would miss such variants.
bool IsCorruption(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Local time in steps of one second, so two calls within a second give the same text; MoveAside
// adds a counter when the name is taken.
std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// The value must stay a float here: 0.1f gives "0.1", while the same value widened to double would
// give "0.10000000149011612". to_chars writes no terminating zero, hence the end pointer.
std::string FloatText(float value) {
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace

const char* PreferenceTypeName(PreferenceType type) {
    switch (type) {
        case PreferenceType::Int:
            return "int";
        case PreferenceType::Float:
            return "float";
        case PreferenceType::Text:
            return "text";
    }
    return "?";
}

// The compiled statements of one open connection, reused by each call. They belong to that
// connection and have to be replaced together with it.
struct PreferenceStore::Statements {
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* list = nullptr;

    ~Statements() {
        // Finalizing a null pointer does nothing, so a set whose Prepare stopped half-way is
        // cleaned up by the same loop.
        for (sqlite3_stmt* s : {get, set, has, remove, removeAll, list}) sqlite3_finalize(s);
    }

    // Fails when the table is missing or has other columns.
    int Prepare(sqlite3* db) {
        struct Item {
            sqlite3_stmt** target;
            const char* sql;
        };
        // On a key that exists, the set entry replaces type and value together; writing a float
        // over an int therefore never leaves the old type beside the new value.
        const Item items[] = {
            {&get, "SELECT type, value FROM prefs WHERE key = ?1"},
            {&set,
             "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
             "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
            {&has, "SELECT 1 FROM prefs WHERE key = ?1"},
            {&remove, "DELETE FROM prefs WHERE key = ?1"},
            {&removeAll, "DELETE FROM prefs"},
            {&list, "SELECT key, type, value FROM prefs ORDER BY key"},
        };
        for (const Item& item : items) {
            int rc = sqlite3_prepare_v3(db, item.sql, -1, SQLITE_PREPARE_PERSISTENT, item.target,
                                        nullptr);
            if (rc != SQLITE_OK) return rc;
        }
        return SQLITE_OK;
    }
};

std::string PreferenceStore::FileIn(const std::string& dir) {
    return (fs::path(dir) / kFileName).string();
}

// No lock is taken while opening, because no other thread can reach the object before its
// constructor has finished.
PreferenceStore::PreferenceStore(std::string path) : path_(std::move(path)) { Open(); }

PreferenceStore::~PreferenceStore() { CloseDatabase(); }

// Sets persistent_ only for a file that opened at the first attempt; MoveAside and OpenInMemory
// settle it on the other two paths.
void PreferenceStore::Open() {
    std::string problem;
    switch (OpenFile(problem)) {
        case OpenResult::Ok:
            persistent_ = true;
            return;
        case OpenResult::Corrupt:
            MoveAside(problem);
            return;
        case OpenResult::Unusable:
            Log::Error("Preferences: cannot open " + path_ + " (" + problem +
                       "); preferences are kept in memory for this run only");
            OpenInMemory();
            return;
    }
}

// On failure `problem` says why; Corrupt means the file itself is bad, Unusable that it
// cannot be reached (folder missing or read-only).
PreferenceStore::OpenResult PreferenceStore::OpenFile(std::string& problem) {
    CloseDatabase();
    // A named pipe or a folder in the store's place is left alone, not opened as a database.
    if (problem = NotARegularFile(path_); !problem.empty()) return OpenResult::Unusable;
    // Opening does not read the contents yet, so a file that is no database at all is first
    // noticed by the queries below.
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // `what` is a string of its own because sqlite3_errmsg points into the connection, which is
    // closed before the message is used.
    auto fail = [&](int code, std::string what) {
        problem = std::move(what);
        CloseDatabase();
        return IsCorruption(code) ? OpenResult::Corrupt : OpenResult::Unusable;
    };
    // A failed open usually still hands back a handle, which has to be closed; without one only
    // the code itself can be explained.
    if (rc != SQLITE_OK) return fail(rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Until the file proves to be ours, closing must not fold a log into it or delete the
    // log: a bad file and its log go aside as they were.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Runs a statement whose single row (if any) is a text or number; `out` gets the first.
    auto query = [&](const char* sql, std::string* out) {
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
        if (code == SQLITE_OK) {
            // Steps through to the end although only the first non-empty text is kept, so that an
            // error on a later row still reaches the caller. The text is copied at once because
            // the next step invalidates the pointer.
            while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
                if (out && out->empty()) {
                    const unsigned char* text = sqlite3_column_text(statement, 0);
                    *out = text ? reinterpret_cast<const char*>(text) : "";
                }
            }
            if (code == SQLITE_DONE) code = SQLITE_OK;
        }
        sqlite3_finalize(statement);
        return code;
    };

    // Nothing is written before the file is known to be ours: a bad file is moved aside
    // exactly as it was found.
    std::string check;
    if ((rc = query("PRAGMA quick_check", &check)) != SQLITE_OK)
        return fail(rc, sqlite3_errmsg(db_));
    // quick_check itself succeeds on a damaged file and lists the damage as rows, so rc is
    // SQLITE_OK here and the corrupt code has to be given by hand.
    if (check != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + check);

    std::string tables;
    if ((rc = query("SELECT count(*) FROM sqlite_master", &tables)) != SQLITE_OK)
        return fail(rc, sqlite3_errmsg(db_));
    // sqlite_master has one row for each table, index, view or trigger, so "0" means an empty
    // database that gets the schema further down. Anything else must first show the right id,
    // version and columns.
    if (tables != "0") {
        std::string appId, version;
        if ((rc = query("PRAGMA application_id", &appId)) != SQLITE_OK ||
            (rc = query("PRAGMA user_version", &version)) != SQLITE_OK)
            return fail(rc, sqlite3_errmsg(db_));
        // The NOTADB code makes IsCorruption true, so a sound database that belongs to something
        // else is moved aside just like a damaged one.
        if (appId != std::to_string(kApplicationId))
            return fail(SQLITE_NOTADB, "not a preference store (application id " + appId + ")");
        if (version != std::to_string(kSchemaVersion))
            return fail(SQLITE_NOTADB, "unknown store version " + version);
        // A trial set that is thrown away at the end of the block: preparing proves that the table
        // and columns exist without changing the file. On failure the database is closed while
        // these statements still live; sqlite3_close_v2 permits that and completes the close when
        // the last one is finalized.
        Statements layout;
        if (layout.Prepare(db_) != SQLITE_OK)
            return fail(SQLITE_CORRUPT, std::string("wrong table layout: ") + sqlite3_errmsg(db_));
    }

    // The write-ahead log lets each commit be a single synced append; FULL syncs it on
    // every commit, so a write that returned survives a power cut as well as a kill.
    if ((rc = query("PRAGMA journal_mode = WAL", nullptr)) != SQLITE_OK)
        return fail(rc, sqlite3_errmsg(db_));
    // WAL mode is recorded in the file, but this setting belongs to the connection and has to be
    // made again at each open.
    if ((rc = query("PRAGMA synchronous = FULL", nullptr)) != SQLITE_OK)
        return fail(rc, sqlite3_errmsg(db_));

    if (tables == "0") {
        // A new file, or one whose creation was cut short (rolled back on open).
        char* message = nullptr;
        // sqlite3_exec stops at the first statement that fails and may leave the transaction open;
        // closing the connection in `fail` rolls it back. The message is SQLite's memory, so it is
        // copied and then released with sqlite3_free, which accepts null.
        rc = sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, &message);
        std::string text = message ? message : "";
        sqlite3_free(message);
        if (rc != SQLITE_OK) return fail(rc, "cannot create the table: " + text);
    }

    // If Prepare fails, the CloseDatabase call inside `fail` drops this half-filled set too, so
    // after opening, statements_ is set only while a usable database is open.
    statements_ = std::make_unique<Statements>();
    if ((rc = statements_->Prepare(db_)) != SQLITE_OK)
        return fail(SQLITE_CORRUPT, std::string("wrong table layout: ") + sqlite3_errmsg(db_));
    // The file has passed every check, so closing may again fold the log into it and delete the
    // log.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenResult::Ok;
}

// Uses the same schema and statements as the file, so the getters and setters need no separate
// path; the keys are lost at close.
void PreferenceStore::OpenInMemory() {
    CloseDatabase();
    persistent_ = false;
    if (sqlite3_open(":memory:", &db_) == SQLITE_OK &&
        sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, nullptr) == SQLITE_OK) {
        statements_ = std::make_unique<Statements>();
        if (statements_->Prepare(db_) == SQLITE_OK) return;
    }
    Log::Error("Preferences: cannot even keep preferences in memory");
    CloseDatabase();
}

// May be called in any state, even twice in a row. The statements go first so that the close takes
// effect at once and the file is released before MoveAside renames it.
void PreferenceStore::CloseDatabase() {
    statements_.reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// The main file is renamed before its side files: if that fails, nothing has been touched and the
// store goes to memory. The new store is opened last, when the old log no longer sits beside its
// path, where SQLite would look for the new file's log.
void PreferenceStore::MoveAside(const std::string& problem) {
    CloseDatabase();
    std::string aside = path_ + ".corrupt-" + Timestamp();
    std::error_code ec;
    const std::string stem = aside;
    // With the first name taken it tries the same name with "-2", "-3" and so on, because a rename
    // may replace an existing file without an error. If exists itself fails it returns false,
    // which ends the loop.
    for (int n = 2; fs::exists(aside, ec); ++n) aside = stem + "-" + std::to_string(n);

    fs::rename(path_, aside, ec);
    if (ec) {
        Log::Error("Preferences: " + path_ + " is unreadable (" + problem +
                   ") and cannot be moved aside (" + ec.message() +
                   "); preferences are kept in memory for this run only");
        OpenInMemory();
        return;
    }
    // The log and the journal belong to the bad file; the shared-memory index is rebuilt.
    // (An empty log holds nothing; it may be one that opening the bad file just made.)
    for (const char* suffix : {"-wal", "-journal"}) {
        std::error_code ignored;
        // The suffix stays at the very end of the new name as well, so SQLite finds the log beside
        // the moved file if that is opened for rescue.
        const std::string side = path_ + suffix;
        if (!fs::exists(side, ignored)) continue;
        // When the size cannot be read, file_size returns the largest possible number and not 0,
        // so the log is renamed rather than deleted.
        if (fs::file_size(side, ignored) == 0)
            fs::remove(side, ignored);
        else
            fs::rename(side, aside + suffix, ignored);
    }
    std::error_code ignored;
    fs::remove(path_ + "-shm", ignored);

    // One retry only: if the fresh file fails too, for whatever reason, the store turns to memory
    // instead of moving files aside over and over.
    std::string again;
    if (OpenFile(again) != OpenResult::Ok) {
        Log::Error("Preferences: " + path_ + " is unreadable (" + problem + "), moved it to " +
                   aside + ", but a new store cannot be created (" + again +
                   "); preferences are kept in memory for this run only");
        OpenInMemory();
        return;
    }
    persistent_ = true;
    Log::Error("Preferences: " + path_ + " is unreadable (" + problem + "); moved it to " + aside +
               " and started with no preferences");
}

// Steps a write once; SQLITE_DONE means its implicit transaction has been committed. Call it with
// mutex_ held and before the statement is reset, because sqlite3_errmsg tells only of the
// connection's latest call. `what` and `key` serve the message alone.
bool PreferenceStore::Run(sqlite3_stmt* statement, const char* what, std::string_view key) const {
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    Log::Error(std::string("Preferences: cannot ") + what + " \"" + std::string(key) + "\" in " +
               path_ + ": " + sqlite3_errmsg(db_));
    return false;
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    std::lock_guard lock(mutex_);
    if (!statements_) return defaultValue;
    sqlite3_stmt* s = statements_->get;
    // Locals are destroyed in reverse order, so the statement is reset while the lock declared
    // above is still held.
    ResetOnExit reset{s};
    BindText(s, 1, key);
    if (sqlite3_step(s) != SQLITE_ROW) return defaultValue;
    // Result columns count from 0, while bound parameters count from 1. Both the type column and
    // the stored form of the value must say integer; otherwise SQLite would quietly convert,
    // turning the text "12" into 12.
    if (sqlite3_column_int(s, 0) != static_cast<int>(PreferenceType::Int) ||
        sqlite3_column_type(s, 1) != SQLITE_INTEGER)
        return defaultValue;
    return static_cast<std::int32_t>(sqlite3_column_int64(s, 1));
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    if (!statements_) return defaultValue;
    sqlite3_stmt* s = statements_->get;
    ResetOnExit reset{s};
    BindText(s, 1, key);
    if (sqlite3_step(s) != SQLITE_ROW) return defaultValue;
    // A whole number such as 2.0 still reports SQLITE_FLOAT, since the untyped value column does
    // not turn it into an integer.
    if (sqlite3_column_int(s, 0) != static_cast<int>(PreferenceType::Float) ||
        sqlite3_column_type(s, 1) != SQLITE_FLOAT)
        return defaultValue;
    return static_cast<float>(sqlite3_column_double(s, 1));
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    if (!statements_) return std::string(defaultValue);
    sqlite3_stmt* s = statements_->get;
    ResetOnExit reset{s};
    BindText(s, 1, key);
    if (sqlite3_step(s) != SQLITE_ROW) return std::string(defaultValue);
    if (sqlite3_column_int(s, 0) != static_cast<int>(PreferenceType::Text) ||
        sqlite3_column_type(s, 1) != SQLITE_TEXT)
        return std::string(defaultValue);
    // The text is fetched before its byte count, the order SQLite asks for, as fetching may
    // convert the encoding. The pointer dies with the reset, so the result is copied here.
    const unsigned char* text = sqlite3_column_text(s, 1);
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(s, 1)));
}

bool PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    std::lock_guard lock(mutex_);
    if (!statements_) return false;
    sqlite3_stmt* s = statements_->set;
    ResetOnExit reset{s};
    BindText(s, 1, key);
    sqlite3_bind_int(s, 2, static_cast<int>(PreferenceType::Int));
    sqlite3_bind_int64(s, 3, value);
    return Run(s, "write", key);
}

bool PreferenceStore::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(mutex_);
    if (!statements_) return false;
    sqlite3_stmt* s = statements_->set;
    ResetOnExit reset{s};
    BindText(s, 1, key);
    // SQLite keeps no NaN (it would become NULL), so NaN is refused rather than stored as
    // something else. Any other float widens to a double exactly and reads back bit for bit.
    if (value != value) {
        Log::Error("Preferences: cannot write \"" + std::string(key) + "\": the value is NaN");
        return false;
    }
    sqlite3_bind_int(s, 2, static_cast<int>(PreferenceType::Float));
    sqlite3_bind_double(s, 3, static_cast<double>(value));
    return Run(s, "write", key);
}

// An empty value depends on TextPointer: a null pointer would be bound as NULL, and the column's
// NOT NULL rule would refuse the write.
bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    if (!statements_) return false;
    sqlite3_stmt* s = statements_->set;
    ResetOnExit reset{s};
    BindText(s, 1, key);
    sqlite3_bind_int(s, 2, static_cast<int>(PreferenceType::Text));
    BindText(s, 3, value);
    return Run(s, "write", key);
}

// Ignores the type: a key stored as text answers true although GetInt on it gives the default. A
// failed read answers false.
bool PreferenceStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    if (!statements_) return false;
    sqlite3_stmt* s = statements_->has;
    ResetOnExit reset{s};
    BindText(s, 1, key);
    return sqlite3_step(s) == SQLITE_ROW;
}

// Deleting a key that does not exist also returns true, because a DELETE that matches no row still
// ends in SQLITE_DONE.
bool PreferenceStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (!statements_) return false;
    sqlite3_stmt* s = statements_->remove;
    ResetOnExit reset{s};
    BindText(s, 1, key);
    return Run(s, "delete", key);
}

bool PreferenceStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (!statements_) return false;
    sqlite3_stmt* s = statements_->removeAll;
    ResetOnExit reset{s};
    // "every key" only fills the place of the key in an error message.
    return Run(s, "delete", "every key");
}

void PreferenceStore::Save() {
    std::lock_guard lock(mutex_);
    // A store held in memory has no log to fold.
    if (!db_ || !persistent_) return;
    // Passive: never waits for a reader in another process; what is left is folded later.
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // Busy is no loss: the commits are already in the log, and a later checkpoint can still fold
    // them.
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
        Log::Warning("Preferences: cannot fold the log into " + path_ + ": " + sqlite3_errmsg(db_));
}

// SQLite's default text order compares bytes, so "B" is listed before "a". When a step fails
// part-way the error is logged and the rows read so far are still returned.
std::vector<PreferenceEntry> PreferenceStore::Entries() const {
    std::lock_guard lock(mutex_);
    std::vector<PreferenceEntry> entries;
    if (!statements_) return entries;
    sqlite3_stmt* s = statements_->list;
    ResetOnExit reset{s};
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        PreferenceEntry entry;
        entry.key.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                         static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
        int type = sqlite3_column_int(s, 1);
        switch (type) {
            case static_cast<int>(PreferenceType::Int):
                entry.type = PreferenceType::Int;
                entry.value = std::to_string(sqlite3_column_int64(s, 2));
                break;
            case static_cast<int>(PreferenceType::Float):
                entry.type = PreferenceType::Float;
                entry.value = FloatText(static_cast<float>(sqlite3_column_double(s, 2)));
                break;
            // The CHECK in the schema admits only 0, 1 and 2, so what remains here is Text.
            default:
                entry.type = PreferenceType::Text;
                entry.value.assign(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)),
                                   static_cast<std::size_t>(sqlite3_column_bytes(s, 2)));
                break;
        }
        entries.push_back(std::move(entry));
    }
    if (rc != SQLITE_DONE)
        Log::Error("Preferences: cannot list the keys of " + path_ + ": " + sqlite3_errmsg(db_));
    return entries;
}

}  // namespace engine
