/*
 * Loads a whole SQLite key-value file into memory at construction, answers reads from that map,
 * and queues changes until a flush writes them in one transaction. Opening runs in stages (open,
 * identify, load), and each stage reports why it failed and whether the file itself is bad, which
 * decides between moving it aside and running in memory only. Setters update both the value map
 * and the pending map under one mutex. Flushes come from Save, called directly, by the App's pause
 * and quit handlers, or by the destructor.
 */
#include "engine/KeyValueStore.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>

#include "engine/App.h"
#include "engine/DateTime.h"
#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Marks the file as ours ("MRKV"), so a foreign SQLite file is never taken for a store.
constexpr int32_t kApplicationId = 0x4D524B56;
// Raising this without adding a migration makes CheckFile treat existing version 1 files as
// unknown, and Open then moves them aside.
constexpr int32_t kSchemaVersion = 1;
// These numbers are stored in the kind column, so changing one misreads existing files.
enum Kind : int { kText = 0, kInt = 1, kFloat = 2 };

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// Gives an empty Statement when the SQL does not compile; callers test for that and read the
// reason from the connection.
Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    return Statement(stmt, &sqlite3_finalize);
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Errors that mean the file itself is bad, as opposed to busy, locked or unreadable.
bool IsDamage(int code) {
    // Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and
    // 267 & 0xFF gives 11, SQLITE_CORRUPT.
    int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Reads the first column of the first row. On failure `code` tells the caller why; a query without
// rows leaves SQLITE_DONE there, which IsDamage does not count as damage.
std::optional<int64_t> QueryInt(sqlite3* db, const char* sql, int& code) {
    Statement stmt = Prepare(db, sql);
    if (!stmt) {
        code = sqlite3_errcode(db);
        return std::nullopt;
    }
    code = sqlite3_step(stmt.get());
    if (code != SQLITE_ROW) return std::nullopt;
    code = SQLITE_OK;
    return sqlite3_column_int64(stmt.get(), 0);
}

}  // namespace

KeyValueStore::KeyValueStore(const std::string& folder, const std::string& fileName)
    : KeyValueStore(folder, fileName, Sync::ToDisk) {}

// The sync choice must be set before Open, because OpenFile already reads it.
KeyValueStore::KeyValueStore(const std::string& folder, const std::string& fileName, Sync sync)
    : path_((fs::path(folder) / fileName).string()), syncToDisk_(sync == Sync::ToDisk) {
    Open();
    if (App::HasCurrent()) AttachToApp(App::Current());
}

// Saving needs the open connection, so closing comes last. The handlers capture this object and
// have to be gone before it is.
KeyValueStore::~KeyValueStore() {
    Save();
    DetachFromApp();
    CloseDb();
}

void KeyValueStore::Open() {
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);
    std::string why;
    bool damaged = false;
    // Short-circuiting keeps `why` and `damaged` from the first stage that failed.
    if (OpenFile(why) && CheckFile(why, damaged) && LoadAll(why, damaged)) return;
    CloseDb();
    // LoadAll may have stored some rows before it failed; a partial set must not pass for the
    // contents.
    values_.clear();
    // A busy, unreadable or newer file may be perfectly good, so it stays where it is and this run
    // has no database.
    if (!damaged) {
        Log::Error("KeyValueStore: cannot use " + path_ + " (" + why +
                   "); keeping values in memory only this run");
        return;
    }
    MoveAside(why);
    std::string again;
    bool stillDamaged = false;
    // LoadAll is not repeated, since a newly made store has no rows to read.
    if (OpenFile(again) && CheckFile(again, stillDamaged)) return;
    CloseDb();
    Log::Error("KeyValueStore: cannot create " + path_ + " (" + again +
               "); keeping values in memory only this run");
}

bool KeyValueStore::OpenFile(std::string& why) {
    int code = sqlite3_open_v2(path_.c_str(), &db_,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it holds the detailed
        // message; without one only the code can be described. Open closes that handle.
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    // Before the checks: a new file's creation commits, and would otherwise wait for the disk.
    if (!syncToDisk_) Exec(db_, "PRAGMA synchronous=OFF");
    return true;
}

// Opening alone does not prove that the file is a database, so the first query here is what
// exposes foreign content. The application id and table count then sort files into new, foreign
// and ours.
bool KeyValueStore::CheckFile(std::string& why, bool& damaged) {
    int code = SQLITE_OK;
    auto appId = QueryInt(db_, "PRAGMA application_id", code);
    if (!appId) {
        damaged = IsDamage(code);
        why = sqlite3_errmsg(db_);
        return false;
    }
    auto tables = QueryInt(db_, "SELECT count(*) FROM sqlite_master", code);
    if (!tables) {
        damaged = IsDamage(code);
        why = sqlite3_errmsg(db_);
        return false;
    }
    if ((*appId == 0 || *appId == kApplicationId) && *tables == 0) {
        // A new (or empty) file: make it ours, in one transaction, so that a process killed part
        // way leaves a file that still reads as new rather than a half-made store. One of ours
        // with no table yet (an older build killed while making it) holds nothing to lose.
        bool made = Exec(db_, "PRAGMA journal_mode=WAL") && Exec(db_, "BEGIN IMMEDIATE") &&
                    Exec(db_, ("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str()) &&
                    Exec(db_, ("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str()) &&
                    Exec(db_,
                         "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
                         "WITHOUT ROWID") &&
                    Exec(db_, "COMMIT");
        if (!made) {
            Exec(db_, "ROLLBACK");
            damaged = IsDamage(sqlite3_errcode(db_));
            why = sqlite3_errmsg(db_);
            return false;
        }
    } else if (*appId != kApplicationId) {
        // This also catches a database with id 0 that already has tables: it belongs to another
        // program that never set an id.
        damaged = true;
        why = "not a store file (application id " + std::to_string(*appId) + ")";
        return false;
    } else {
        auto version = QueryInt(db_, "PRAGMA user_version", code);
        if (version && *version > kSchemaVersion) {
            // Not ours to change: a later game made it, and the player may go back to that game.
            writtenByNewerVersion_ = true;
            damaged = false;
            why = "written by a newer version of the game (store version " + std::to_string(*version) +
                  ", this one reads " + std::to_string(kSchemaVersion) + "); it is left untouched";
            return false;
        }
        // An older number counts as damage too: version 0 differs from 1, so the file is moved
        // aside.
        if (!version || *version != kSchemaVersion) {
            damaged = !version ? IsDamage(code) : true;
            why = !version ? sqlite3_errmsg(db_) : "unknown store version " + std::to_string(*version);
            return false;
        }
        Exec(db_, "PRAGMA journal_mode=WAL");
    }
    // In WAL mode FULL syncs the log at every commit, so a finished flush survives a power cut;
    // OFF leaves the timing to the operating system.
    Exec(db_, syncToDisk_ ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF");
    return true;
}

void KeyValueStore::SetSyncToDisk(bool on) {
    syncToDisk_ = on;
    if (db_) Exec(db_, on ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF");
}

bool KeyValueStore::LoadAll(std::string& why, bool& damaged) {
    int code = SQLITE_OK;
    // A sound database yields the single row "ok"; otherwise the rows describe problems, and the
    // first one goes into the log.
    auto check = Prepare(db_, "PRAGMA quick_check");
    if (!check || (code = sqlite3_step(check.get())) != SQLITE_ROW) {
        damaged = IsDamage(check ? code : sqlite3_errcode(db_));
        why = sqlite3_errmsg(db_);
        return false;
    }
    std::string verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict != "ok") {
        damaged = true;
        why = "integrity check: " + verdict;
        return false;
    }
    check.reset();
    Statement rows = Prepare(db_, "SELECT key, kind, value FROM kv");
    if (!rows) {
        // The id and version already matched, so a query that does not compile means the kv table
        // is not the expected one.
        damaged = true;
        why = sqlite3_errmsg(db_);
        return false;
    }
    int skipped = 0;
    while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
        auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0));
        // The byte count is asked for after the text, so it measures the UTF-8 form, and text with
        // embedded zero bytes keeps its full length.
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(rows.get(), 0)));
        switch (sqlite3_column_int(rows.get(), 1)) {
            case kText: {
                auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 2));
                values_[key] =
                    std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(rows.get(), 2)));
                break;
            }
            case kInt:
                values_[key] = static_cast<int32_t>(sqlite3_column_int64(rows.get(), 2));
                break;
            case kFloat:
                values_[key] = static_cast<float>(sqlite3_column_double(rows.get(), 2));
                break;
            default:
                // Such entries stay in the file but are invisible to the getters and HasKey.
                ++skipped;
                break;
        }
    }
    if (code != SQLITE_DONE) {
        damaged = IsDamage(code);
        why = sqlite3_errmsg(db_);
        return false;
    }
    if (skipped > 0)
        Log::Warning("KeyValueStore: skipped " + std::to_string(skipped) + " entries of unknown kind in " +
                     path_);
    return true;
}

// Needs the connection closed first. When the stamped name is taken, a counter is added: "-1",
// then "-2", until a free name is found.
void KeyValueStore::MoveAside(const std::string& why) {
    std::string stamp = DateTime::UtcNow().Format("yyyyMMdd-HHmmss");
    std::string target = path_ + ".damaged-" + stamp;
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec); ++n)
        target = path_ + ".damaged-" + stamp + "-" + std::to_string(n);
    fs::rename(path_, target, ec);
    if (ec) {
        Log::Error("KeyValueStore: " + path_ + " is unusable (" + why +
                   ") and cannot be moved aside: " + ec.message());
        return;
    }
    // SQLite finds the log by the database's name plus suffix. Moving both keeps unmerged commits
    // with the old file and keeps a stale log away from the new one.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (fs::exists(path_ + suffix, ignored)) fs::rename(path_ + suffix, target + suffix, ignored);
    }
    Log::Error("KeyValueStore: " + path_ + " is unusable (" + why + "); moved aside to " + target +
               ", starting empty");
}

void KeyValueStore::CloseDb() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Returns a copy, because a reference into the map could be changed by another thread once the
// lock is released.
std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second))
        return std::string(defaultValue);
    return std::get<std::string>(it->second);
}

int32_t KeyValueStore::GetInt(std::string_view key, int32_t defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<int32_t>(it->second)) return defaultValue;
    return std::get<int32_t>(it->second);
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<float>(it->second)) return defaultValue;
    return std::get<float>(it->second);
}

// Ignores the kind: after SetFloat on a key this is true, while GetInt on it still gives the
// default.
bool KeyValueStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}
void KeyValueStore::SetInt(std::string_view key, int32_t value) {
    Set(key, value);
}
void KeyValueStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

// Copies into values_ first and moves into pending_ last, as the move empties `value`. Repeated
// writes collapse: setting a key to 1 and then 2 leaves one pending entry holding 2.
void KeyValueStore::Set(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(std::string(key), value);
    pending_.insert_or_assign(std::string(key), std::move(value));
}

void KeyValueStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    // Replaces any unflushed write of the same key, so the flush issues only the delete.
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

void KeyValueStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
    // Earlier changes are overtaken by the wipe. Later ones queue up again and are applied after
    // it: set a, DeleteAll, set b leaves only b in the file.
    pending_.clear();
    pendingDeleteAll_ = true;
}

size_t KeyValueStore::PendingCount() const {
    std::lock_guard lock(mutex_);
    // A pending wipe counts as one change, so DeleteAll followed by two new keys gives 3.
    return pending_.size() + (pendingDeleteAll_ ? 1 : 0);
}

bool KeyValueStore::Save() {
    std::lock_guard lock(mutex_);
    return Flush();
}

// The caller must hold mutex_, which is not recursive; Save takes it for the whole write, so reads
// on other threads wait meanwhile.
bool KeyValueStore::Flush() {
    if (!db_) {
        // With no database nothing can be written later either, so the queue is emptied instead of
        // growing all run.
        pending_.clear();
        pendingDeleteAll_ = false;
        return false;
    }
    if (pending_.empty() && !pendingDeleteAll_) return true;
    // Takes the write lock up front, waiting up to the 2000 ms busy timeout, so a competing writer
    // is met before any change is made.
    if (!Exec(db_, "BEGIN IMMEDIATE")) {
        Log::Error(std::string("KeyValueStore: cannot start a flush: ") + sqlite3_errmsg(db_));
        return false;
    }
    // The wipe must run before the upserts, or it would remove the keys set after it.
    bool ok = !pendingDeleteAll_ || Exec(db_, "DELETE FROM kv");
    Statement upsert = Prepare(db_, "INSERT OR REPLACE INTO kv (key, kind, value) VALUES (?1, ?2, ?3)");
    Statement remove = Prepare(db_, "DELETE FROM kv WHERE key = ?1");
    ok = ok && upsert && remove;
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
        const auto& [key, value] = *it;
        sqlite3_stmt* stmt = value ? upsert.get() : remove.get();
        // A statement that has been stepped must be reset before new values can be bound.
        sqlite3_reset(stmt);
        // SQLITE_STATIC makes SQLite borrow the bytes; they live in pending_, which stays
        // unchanged until the statements are finalized.
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (value) {
            if (auto* text = std::get_if<std::string>(&*value)) {
                sqlite3_bind_int(stmt, 2, kText);
                sqlite3_bind_text(stmt, 3, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
            } else if (auto* number = std::get_if<int32_t>(&*value)) {
                sqlite3_bind_int(stmt, 2, kInt);
                sqlite3_bind_int(stmt, 3, *number);
            } else {
                sqlite3_bind_int(stmt, 2, kFloat);
                sqlite3_bind_double(stmt, 3, std::get<float>(*value));
            }
        }
        ok = sqlite3_step(stmt) == SQLITE_DONE;
    }
    // Finalizing here ends the borrowing before pending_ is cleared and leaves no statement open
    // across the commit.
    upsert.reset();
    remove.reset();
    if (ok && Exec(db_, "COMMIT")) {
        pending_.clear();
        pendingDeleteAll_ = false;
        return true;
    }
    Log::Error(std::string("KeyValueStore: flush to ") + path_ +
               " failed, changes kept for the next try: " + sqlite3_errmsg(db_));
    // Ends the transaction, also after a failed COMMIT; otherwise the next BEGIN IMMEDIATE would
    // be refused.
    Exec(db_, "ROLLBACK");
    return false;
}

// Attaching to the same App again changes nothing, and attaching to another first drops the old
// handlers, so at most one App calls this store.
void KeyValueStore::AttachToApp(App& app) {
    // A store touched while the App shuts down (a last continuation writing a value) would keep
    // handlers in an App about to go; it flushes when it is destroyed instead.
    if (app_ == &app || app.hasShutDown()) return;
    DetachFromApp();
    app_ = &app;
    pauseToken_ = app.AddPauseHandler([this](bool paused) {
        if (paused) Save();
    });
    quitToken_ = app.AddQuitHandler([this] {
        Save();
        // The App is going away; it must not be called again.
        DetachFromApp();
    });
}

// Does nothing when unattached, so the destructor can call it after the quit handler already has.
void KeyValueStore::DetachFromApp() {
    if (!app_) return;
    app_->RemoveHandler(pauseToken_);
    app_->RemoveHandler(quitToken_);
    app_ = nullptr;
}

}  // namespace engine
