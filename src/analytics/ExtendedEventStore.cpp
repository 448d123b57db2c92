/*
 * Keeps analytics events and a few named tracker values in one SQLite file, so that they outlast
 * the process. The constructor opens and checks the file, sets a damaged or foreign one aside, and
 * creates the tables. Events then enter through AddEvent, are read in batches by GetEvents, and
 * stay until DeleteEvents removes them. One reader-writer lock guards this work; FindData and
 * WriteData take no lock and rely on their caller to hold it. Storage errors travel as StoreError
 * up to the operation that took the lock, which logs them and returns a fallback value.
 */
#include "analytics/ExtendedEventStore.h"

#include <sqlite3.h>

#include <filesystem>
#include <mutex>
#include <stdexcept>

#include "analytics/TrackerLog.h"
#include "engine/Crypto.h"
#include "engine/DateTime.h"

namespace FHAnalytics {

namespace fs = std::filesystem;

namespace {

// Marks the file as the tracker's ("MRET"), so a foreign SQLite file is never taken for it.
constexpr int32_t kApplicationId = 0x4D524554;

// Row keys in eventsData. They are stored in existing files, so a renamed key loses its old value:
// a renamed eventIndex would count from 0 again.
constexpr const char* kUserId = "userId";
constexpr const char* kInstallationId = "installationId";
constexpr const char* kRegistrationTime = "registrationTime";
constexpr const char* kLastAddedEventName = "lastAddedEventName";
constexpr const char* kEventIndex = "eventIndex";
constexpr const char* kLastTransactionId = "lastTransactionId";

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// A storage failure inside one operation; caught at the operation's edge.
struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Returns an owning handle, so the statement is finalized even when a later step throws. The null
// check turns use of a closed store into a StoreError.
Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (!db) throw StoreError("the store is closed");
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) throw StoreError(sqlite3_errmsg(db));
    return Statement(stmt, &sqlite3_finalize);
}

// SQLITE_TRANSIENT makes SQLite copy the text at once, which lets callers pass temporaries such as
// the new UUID in AddEvent. Parameter indexes start at 1, column indexes at 0.
void BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// SQL NULL becomes an empty string. The text is fetched before its byte count, so that the count
// belongs to the UTF-8 form.
std::string ColumnText(sqlite3_stmt* stmt, int column) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

// Steps a statement that returns no rows.
void Run(sqlite3* db, sqlite3_stmt* stmt) {
    if (sqlite3_step(stmt) != SQLITE_DONE) throw StoreError(sqlite3_errmsg(db));
}

void Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is allocated by SQLite, so it is copied before being freed and thrown.
        std::string message = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        throw StoreError(message);
    }
}

// Drops the extended part of a result code: SQLITE_CORRUPT_INDEX is 779, and 779 & 0xFF is 11,
// which is SQLITE_CORRUPT. Errors such as a locked file are not damage and must not cost the
// stored events.
bool IsDamage(int code) {
    int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Reads the first column of the first row. The result code goes back to the caller, who must tell
// damage from other errors; a query without rows gives nullopt and SQLITE_DONE.
std::optional<int64_t> QueryInt(sqlite3* db, const char* sql, int& code) {
    sqlite3_stmt* raw = nullptr;
    code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement stmt(raw, &sqlite3_finalize);
    if (code != SQLITE_OK) return std::nullopt;
    code = sqlite3_step(stmt.get());
    if (code != SQLITE_ROW) return std::nullopt;
    code = SQLITE_OK;
    return sqlite3_column_int64(stmt.get(), 0);
}

}  // namespace

ExtendedEventStore::ExtendedEventStore(const std::string& folder)
    : path_((fs::path(folder) / kFileName).string()) {
    Open();
    try {
        CreateTables();
    } catch (const StoreError& e) {
        // The destructor does not run when a constructor throws, so the handle is closed here.
        CloseDb();
        throw std::runtime_error(std::string("Event Store: ") + e.what());
    }
}

ExtendedEventStore::~ExtendedEventStore() { CloseDb(); }

// Tries the file as it is and, only if that one is damaged or foreign, once more with a new file.
// Any other failure throws and leaves the file and its events in place.
void ExtendedEventStore::Open() {
    std::error_code ec;
    // An error here is not reported by itself; it shows up as a failed open.
    fs::create_directories(fs::path(path_).parent_path(), ec);
    std::string why;
    bool damaged = false;
    if (OpenFile(why) && CheckFile(why, damaged)) return;
    // Comes before MoveAside because some platforms refuse to rename an open file, and because
    // OpenFile will overwrite db_.
    CloseDb();
    if (!damaged) throw std::runtime_error("Event Store: cannot open " + path_ + ": " + why);
    MoveAside(why);
    std::string again;
    // If MoveAside could not rename the file, this try meets the same file again and ends in the
    // throw below.
    if (OpenFile(again) && CheckFile(again, damaged)) return;
    CloseDb();
    throw std::runtime_error("Event Store: cannot create " + path_ + ": " + again);
}

bool ExtendedEventStore::OpenFile(std::string& why) {
    // Serialised connection: the reader-writer lock lets readers in together.
    int code = sqlite3_open_v2(path_.c_str(), &db_,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (code != SQLITE_OK) {
        // SQLite usually returns a handle even on failure, and it holds the message; without one
        // only the code can be explained. Open closes that handle.
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        return false;
    }
    // Waits up to 2000 ms for another connection's lock before a call fails as busy.
    sqlite3_busy_timeout(db_, 2000);
    // With the write-ahead log this survives a crash of the game; a power cut may cost the last
    // events, which is cheaper than a disk flush for every event.
    sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    return true;
}

// Decides whether the open file can be used: an empty one is marked as the tracker's, one with
// another id is refused, and one with the right id gets an integrity check. On failure, `damaged`
// tells Open whether it may move the file aside.
bool ExtendedEventStore::CheckFile(std::string& why, bool& damaged) {
    int code = SQLITE_OK;
    // SQLite opens files lazily, so a file that is no database is noticed at these queries, not in
    // OpenFile.
    auto appId = QueryInt(db_, "PRAGMA application_id", code);
    auto tables = appId ? QueryInt(db_, "SELECT count(*) FROM sqlite_master", code) : std::nullopt;
    if (!appId || !tables) {
        damaged = IsDamage(code);
        why = sqlite3_errmsg(db_);
        return false;
    }
    // Both conditions are needed: 0 is SQLite's default id, so a foreign database may have it too,
    // but its tables send it on to the id check below.
    if (*appId == 0 && *tables == 0) {
        try {
            Exec(db_, "PRAGMA journal_mode=WAL");
            // Set last: if the game stops before this line, the file still has id 0 and no tables,
            // and the next start treats it as new again.
            Exec(db_, ("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str());
        } catch (const StoreError& e) {
            damaged = IsDamage(sqlite3_errcode(db_));
            why = e.what();
            return false;
        }
        return true;
    }
    if (*appId != kApplicationId) {
        damaged = true;
        why = "not the tracker's store (application id " + std::to_string(*appId) + ")";
        return false;
    }
    sqlite3_stmt* raw = nullptr;
    code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &raw, nullptr);
    Statement check(raw, &sqlite3_finalize);
    if (code == SQLITE_OK) code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) {
        damaged = IsDamage(code);
        why = sqlite3_errmsg(db_);
        return false;
    }
    // The check yields a single "ok" or a list of problems; the first row is enough to decide.
    const std::string verdict = ColumnText(check.get(), 0);
    if (verdict != "ok") {
        damaged = true;
        why = "integrity check: " + verdict;
        return false;
    }
    // Ends the check's read first, because the journal mode cannot be switched inside a
    // transaction.
    check.reset();
    sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    return true;
}

// Runs at every start; IF NOT EXISTS leaves existing tables and rows alone. events is the queue,
// eventsData holds single values by key.
void ExtendedEventStore::CreateTables() {
    Exec(db_,
         "CREATE TABLE IF NOT EXISTS events (Id TEXT NOT NULL, CreatedAt INTEGER NOT NULL, "
         "Payload TEXT NOT NULL, Priority INTEGER NOT NULL)");
    // Serves the lookups by Id in UpdateEvent and DeleteEvents, and refuses a second row with the
    // same Id.
    Exec(db_, "CREATE UNIQUE INDEX IF NOT EXISTS events_Id ON events (Id)");
    Exec(db_, "CREATE INDEX IF NOT EXISTS events_CreatedAt ON events (CreatedAt)");
    std::unique_lock lock(lock_);
    try {
        Exec(db_,
             "CREATE TABLE IF NOT EXISTS eventsData (Id TEXT PRIMARY KEY NOT NULL, ValueString TEXT, "
             "ValueInt INTEGER NOT NULL DEFAULT 0)");
    } catch (const StoreError& e) {
        TrackerLog::LogError(std::string("Event Store: Failed to create metadata table: ") + e.what());
        throw StoreError(std::string("Failed to create metadata table: ") + e.what());
    }
}

// Renames the file instead of deleting it, so its content is kept. If the stamped name is taken,
// "-1" is added, then "-2" and so on.
void ExtendedEventStore::MoveAside(const std::string& why) {
    std::string stamp = engine::DateTime::UtcNow().Format("yyyyMMdd-HHmmss");
    std::string target = path_ + ".damaged-" + stamp;
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec); ++n) target = path_ + ".damaged-" + stamp + "-" + std::to_string(n);
    fs::rename(path_, target, ec);
    if (ec) {
        TrackerLog::LogError("Event Store: " + path_ + " is unusable (" + why +
                             ") and cannot be moved aside: " + ec.message());
        return;
    }
    // The side files belong to the old database and follow it under its new name; left behind, the
    // old log would lie beside the new file.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (fs::exists(path_ + suffix, ignored)) fs::rename(path_ + suffix, target + suffix, ignored);
    }
    TrackerLog::LogError("Event Store: " + path_ + " is unusable (" + why + "); moved aside to " + target +
                         ", starting empty");
}

void ExtendedEventStore::CloseDb() {
    if (db_) sqlite3_close_v2(db_);
    // Makes a second call do nothing and lets Prepare detect the closed store.
    db_ = nullptr;
}

// Call this only inside a catch block: the bare throw raises the current exception again to read
// its message, and with none active it ends the program.
void ExtendedEventStore::Failure(const std::string& operation) const {
    try {
        throw;
    } catch (const std::exception& e) {
        TrackerLog::LogError("Event Store: " + operation + " failed: " + e.what());
    }
}

bool ExtendedEventStore::AddEvent(const engine::Json& payload, int32_t priority, int64_t createdAt) {
    std::unique_lock lock(lock_);
    try {
        Statement stmt =
            Prepare(db_, "INSERT INTO events (Id, CreatedAt, Payload, Priority) VALUES (?1, ?2, ?3, ?4)");
        BindText(stmt.get(), 1, engine::Crypto::NewUuid());
        // A createdAt of 0 means now, in UTC ticks. Other values must use the same unit, because
        // GetEvents sorts by this column.
        sqlite3_bind_int64(stmt.get(), 2, createdAt != 0 ? createdAt : engine::DateTime::UtcNow().Ticks());
        BindText(stmt.get(), 3, engine::JsonRecord::Dump(payload));
        sqlite3_bind_int(stmt.get(), 4, priority);
        Run(db_, stmt.get());
        return true;
    } catch (...) {
        Failure("AddEvent");
        return false;
    }
}

// Reading removes nothing, so the same rows come back until they are deleted. A failed read
// returns an empty list, just as an empty queue does.
std::vector<ExtendedEventStore::EventRow> ExtendedEventStore::GetEvents(int range) const {
    std::shared_lock lock(lock_);
    std::vector<EventRow> rows;
    try {
        // An event of priority 100 goes before older ones of priority 0. Within a priority the
        // oldest comes first, and rowid keeps insertion order for equal times. SQLite treats a
        // negative limit as no limit.
        Statement stmt = Prepare(
            db_, "SELECT Id, Payload FROM events ORDER BY Priority DESC, CreatedAt ASC, rowid ASC LIMIT ?1");
        sqlite3_bind_int(stmt.get(), 1, range);
        int code = SQLITE_OK;
        while ((code = sqlite3_step(stmt.get())) == SQLITE_ROW) {
            std::string text = ColumnText(stmt.get(), 1);
            auto parsed = engine::JsonRecord::ParseText(text);
            engine::Json payload = parsed ? *parsed : engine::Json();
            std::string id = ColumnText(stmt.get(), 0);
            if (!payload.is_object()) {
                // Kept out of the batch; the sender deletes what it cannot send.
                TrackerLog::LogError("Event Store: stored event " + id + " is not a JSON object");
                // The row is still returned, with a null payload, so the caller learns its id.
                // Skipped here, it would stay in the table and use up a place in later batches.
                payload = engine::Json();
            }
            rows.push_back({std::move(id), std::move(payload)});
        }
        // The loop also ends on an error; the rows read so far are then dropped.
        if (code != SQLITE_DONE) throw StoreError(sqlite3_errmsg(db_));
    } catch (...) {
        Failure("GetEvents");
        return {};
    }
    return rows;
}

// Deletes all the ids in one transaction or none of them. Unknown ids and an empty list still
// count as success.
bool ExtendedEventStore::DeleteEvents(const std::vector<std::string>& rowIds) {
    std::unique_lock lock(lock_);
    try {
        // IMMEDIATE takes the write lock at the start, so a clash with another connection shows
        // before any row is deleted.
        Exec(db_, "BEGIN IMMEDIATE");
        try {
            Statement stmt = Prepare(db_, "DELETE FROM events WHERE Id = ?1");
            for (const std::string& id : rowIds) {
                // A statement that has been stepped must be reset before it is bound again; on the
                // first pass this changes nothing.
                sqlite3_reset(stmt.get());
                BindText(stmt.get(), 1, id);
                Run(db_, stmt.get());
            }
            Exec(db_, "COMMIT");
        } catch (...) {
            // Without this the transaction would stay open and the next BEGIN would fail. The
            // rethrow leaves logging to the outer catch.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        return true;
    } catch (...) {
        Failure("DeleteEvents");
        return false;
    }
}

// 0 stands for an empty queue and for a failed count; only the log tells them apart.
int64_t ExtendedEventStore::GetEventCount() const {
    std::shared_lock lock(lock_);
    try {
        Statement stmt = Prepare(db_, "SELECT count(*) FROM events");
        if (sqlite3_step(stmt.get()) != SQLITE_ROW) throw StoreError(sqlite3_errmsg(db_));
        return sqlite3_column_int64(stmt.get(), 0);
    } catch (...) {
        Failure("GetEventCount");
        return 0;
    }
}

bool ExtendedEventStore::UpdateEvent(const EventRow& eventRow) {
    std::unique_lock lock(lock_);
    try {
        Statement stmt = Prepare(db_, "UPDATE events SET Payload = ?2 WHERE Id = ?1");
        BindText(stmt.get(), 1, eventRow.rowId);
        BindText(stmt.get(), 2, engine::JsonRecord::Dump(eventRow.payload));
        Run(db_, stmt.get());
        // False without a log entry means that no row has this id, for example because it was
        // deleted meanwhile.
        return sqlite3_changes(db_) > 0;
    } catch (...) {
        Failure("UpdateEvent");
        return false;
    }
}

// The caller must hold lock_ and catch StoreError. nullopt means the key was never written, which
// is kept apart from a failed read.
std::optional<ExtendedEventStore::EventsMetaData> ExtendedEventStore::FindData(const std::string& key) const {
    Statement stmt = Prepare(db_, "SELECT ValueString, ValueInt FROM eventsData WHERE Id = ?1");
    BindText(stmt.get(), 1, key);
    int code = sqlite3_step(stmt.get());
    if (code == SQLITE_DONE) return std::nullopt;
    if (code != SQLITE_ROW) throw StoreError(sqlite3_errmsg(db_));
    return EventsMetaData{key, ColumnText(stmt.get(), 0), sqlite3_column_int(stmt.get(), 1)};
}

// Replaces the whole row, so a value that should survive must be passed in again, as
// AdvanceCounter does with ValueString. Failure is a throw, never false.
bool ExtendedEventStore::WriteData(const EventsMetaData& data) {
    Statement stmt =
        Prepare(db_, "INSERT OR REPLACE INTO eventsData (Id, ValueString, ValueInt) VALUES (?1, ?2, ?3)");
    BindText(stmt.get(), 1, data.Id);
    BindText(stmt.get(), 2, data.ValueString);
    sqlite3_bind_int(stmt.get(), 3, data.ValueInt);
    Run(db_, stmt.get());
    return true;
}

// Returns empty text both for a missing key and for a failed read.
std::string ExtendedEventStore::GetText(const char* key) const {
    std::shared_lock lock(lock_);
    try {
        auto found = FindData(key);
        return found ? found->ValueString : std::string();
    } catch (...) {
        Failure(std::string("reading ") + key);
        return {};
    }
}

bool ExtendedEventStore::SetText(const char* key, const std::string& value) {
    std::unique_lock lock(lock_);
    try {
        // Sets ValueInt to 0, so writing a counter's key this way would restart it.
        return WriteData({key, value, 0});
    } catch (...) {
        Failure(std::string("writing ") + key);
        return false;
    }
}

// The text accessors from here on only choose a key; locking and error handling happen in GetText
// and SetText.
std::string ExtendedEventStore::GetCacheUserId() const { return GetText(kUserId); }
bool ExtendedEventStore::UpdateUserId(const std::string& userID) { return SetText(kUserId, userID); }
std::string ExtendedEventStore::GetInstallationId() const { return GetText(kInstallationId); }
bool ExtendedEventStore::UpdateInstallationId(const std::string& installationId) {
    return SetText(kInstallationId, installationId);
}
std::string ExtendedEventStore::GetLastAddedEvent() const { return GetText(kLastAddedEventName); }
bool ExtendedEventStore::UpdateLastAddedEvent(const std::string& eventName) {
    return SetText(kLastAddedEventName, eventName);
}

int64_t ExtendedEventStore::GetRegistrationTime() const {
    const std::string text = GetText(kRegistrationTime);
    if (text.empty()) return 0;
    try {
        size_t used = 0;
        int64_t value = std::stoll(text, &used);
        // stoll stops at the first character that is not a digit: "12ab" gives 12 with used at 2,
        // and the size of 4 exposes the rest.
        if (used == text.size()) return value;
    } catch (const std::exception&) {
    }
    TrackerLog::LogError("Event Store: the stored registration time '" + text + "' is not a number");
    return 0;
}

bool ExtendedEventStore::SetRegistrationTime(int64_t registrationTime) {
    // Stored as text because ValueInt is bound and read as a 32-bit int, too small for
    // milliseconds since 1970.
    return SetText(kRegistrationTime, std::to_string(registrationTime));
}

// Shows the index that TakeEventIndex would hand out next, without using it up.
int32_t ExtendedEventStore::GetEventIndex() const {
    std::shared_lock lock(lock_);
    try {
        auto found = FindData(kEventIndex);
        return found ? found->ValueInt : 0;
    } catch (...) {
        Failure("reading eventIndex");
        return 0;
    }
}

int32_t ExtendedEventStore::GetLastTransactionId() const {
    std::shared_lock lock(lock_);
    try {
        auto found = FindData(kLastTransactionId);
        return found ? found->ValueInt : 0;
    } catch (...) {
        Failure("reading lastTransactionId");
        return 0;
    }
}

// Reads and raises the counter under one exclusive lock, so two threads cannot get the same
// number. It returns the value before the raise: a missing key gives 0 and stores 1, and the next
// call gives 1. On failure it returns -1 and the stored value stays.
int32_t ExtendedEventStore::AdvanceCounter(const char* key) {
    std::unique_lock lock(lock_);
    try {
        auto found = FindData(key);
        const int32_t current = found ? found->ValueInt : 0;
        WriteData({key, found ? found->ValueString : std::string(), current + 1});
        return current;
    } catch (...) {
        Failure(std::string("advancing ") + key);
        return -1;
    }
}

// The first successful call returns 0, so success is tested with >= 0. The Take methods below
// return the number itself, and their callers must check for -1.
bool ExtendedEventStore::UpdateEventIndex() { return AdvanceCounter(kEventIndex) >= 0; }
bool ExtendedEventStore::UpdateLastTransactionId() { return AdvanceCounter(kLastTransactionId) >= 0; }
int32_t ExtendedEventStore::TakeEventIndex() { return AdvanceCounter(kEventIndex); }
int32_t ExtendedEventStore::TakeLastTransactionId() { return AdvanceCounter(kLastTransactionId); }

// Swaps the name under one lock, so two threads adding events cannot both see the same
// predecessor, as they could with a separate read and update. Empty text means no earlier event or
// a failure.
std::string ExtendedEventStore::ExchangeLastAddedEvent(const std::string& eventName) {
    std::unique_lock lock(lock_);
    try {
        auto found = FindData(kLastAddedEventName);
        WriteData({kLastAddedEventName, eventName, 0});
        return found ? found->ValueString : std::string();
    } catch (...) {
        Failure("writing lastAddedEventName");
        return {};
    }
}

}  // namespace FHAnalytics
