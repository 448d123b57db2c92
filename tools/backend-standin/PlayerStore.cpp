/*
 * Keeps players, the keys that lead to them and their named parts in four SQLite tables behind one
 * connection. A caller first turns an identity into a player number with Find or FindOrCreate,
 * then reads and writes parts by that number; shared data skips this step. Public methods take the
 * mutex and run short-lived Statements, while the methods ending in Locked expect the caller to
 * hold it already, since the mutex is not recursive. SQLite failures while preparing or stepping
 * surface as std::runtime_error.
 */
#include "PlayerStore.h"

#include <sqlite3.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace standin {

namespace {

// One prepared statement, finalised on every path.
class Statement {
public:
    // When this throws, the destructor does not run, but a failed prepare leaves stmt_ null, so
    // there is nothing to finalise.
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("stand-in store: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    // A copy would finalise the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text at once, so a temporary such as
        // std::string(kind) may be gone before Step runs. Parameter indexes start at 1, result
        // columns at 0.
        sqlite3_bind_text(stmt_, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int index, int64_t value) {
        sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    // True while a row is available.
    bool Step() {
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw std::runtime_error(std::string("stand-in store: ") + sqlite3_errmsg(db_));
    }
    int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    std::string Text(int column) const {
        const unsigned char* text = sqlite3_column_text(stmt_, column);
        // Asked for after the text, so that it is the length of the UTF-8 form just fetched; using
        // it keeps any zero bytes inside the value.
        int size = sqlite3_column_bytes(stmt_, column);
        return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size))
                    : std::string();
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// The keys of an identity, heaviest first.
std::vector<std::pair<const char*, std::string>> Keys(const Identity& identity) {
    // Empty ids are left out, so two players without a social id never meet under an empty key.
    std::vector<std::pair<const char*, std::string>> keys;
    if (!identity.socialId.empty()) keys.emplace_back("social", identity.socialId);
    if (!identity.gamesServiceId.empty()) keys.emplace_back("games", identity.gamesServiceId);
    if (!identity.deviceId.empty()) keys.emplace_back("device", identity.deviceId);
    return keys;
}

}  // namespace

PlayerStore::PlayerStore(const std::string& path) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        // A failed open can still hand back a handle. Its message must be copied before the close,
        // and the close must happen here because the destructor does not run after a throwing
        // constructor.
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("stand-in store: cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, 2000);
    Exec("PRAGMA journal_mode=WAL");
    // AUTOINCREMENT keeps the number of a removed player from being given out again, so an old
    // number cannot come to mean someone else.
    Exec("CREATE TABLE IF NOT EXISTS players (id INTEGER PRIMARY KEY AUTOINCREMENT)");
    // The primary key lets a kind and value lead to one player only, which the INSERT OR IGNORE in
    // BindLocked builds on.
    Exec(
        "CREATE TABLE IF NOT EXISTS player_keys (kind TEXT NOT NULL, value TEXT NOT NULL, "
        "player INTEGER NOT NULL REFERENCES players(id), PRIMARY KEY (kind, value))");
    Exec(
        "CREATE TABLE IF NOT EXISTS player_data (player INTEGER NOT NULL REFERENCES players(id), "
        "name TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY (player, name))");
    Exec("CREATE TABLE IF NOT EXISTS shared_data (name TEXT PRIMARY KEY, value TEXT NOT NULL)");
}

PlayerStore::~PlayerStore() {
    sqlite3_close(db_);
}

void PlayerStore::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("stand-in store: " + message);
    }
}

std::optional<int64_t> PlayerStore::Find(const Identity& identity) {
    std::lock_guard lock(mutex_);
    return FindLocked(identity);
}

std::optional<int64_t> PlayerStore::FindLocked(const Identity& identity) {
    for (const auto& [kind, value] : Keys(identity)) {
        // The first key that is known decides: with the social id bound to player 3 and the device
        // id to player 8, the answer is 3.
        Statement find(db_, "SELECT player FROM player_keys WHERE kind = ?1 AND value = ?2");
        find.Bind(1, std::string(kind)).Bind(2, value);
        if (find.Step()) return find.Int(0);
    }
    // Reached only when none of the keys is known, so a known device id keeps its player and
    // leaves the waiting ones alone. Adopting binds the keys, which means that even Find can
    // write.
    if (identity.socialId.empty() || waiting_.empty()) return std::nullopt;
    const int64_t adopted = waiting_.front();
    waiting_.erase(waiting_.begin());
    BindLocked(adopted, identity);
    return adopted;
}

int64_t PlayerStore::CreateWaitingForSocialId() {
    std::lock_guard lock(mutex_);
    Statement create(db_, "INSERT INTO players DEFAULT VALUES");
    create.Step();
    // The row id belongs to the connection, so it must be read before the lock lets another insert
    // in.
    const int64_t player = sqlite3_last_insert_rowid(db_);
    waiting_.push_back(player);
    return player;
}

void PlayerStore::BindLocked(int64_t player, const Identity& identity) {
    for (const auto& [kind, value] : Keys(identity)) {
        // A key that is already bound stays with its player. In the example of players 3 and 8,
        // the device id still leads to 8 when it comes alone.
        Statement bind(db_, "INSERT OR IGNORE INTO player_keys (kind, value, player) VALUES (?1, ?2, ?3)");
        bind.Bind(1, std::string(kind)).Bind(2, value).Bind(3, player);
        bind.Step();
    }
}

std::optional<int64_t> PlayerStore::FindOrCreate(const Identity& identity) {
    if (identity.empty()) return std::nullopt;
    std::lock_guard lock(mutex_);
    std::optional<int64_t> player = FindLocked(identity);
    if (!player) {
        Statement create(db_, "INSERT INTO players DEFAULT VALUES");
        create.Step();
        player = sqlite3_last_insert_rowid(db_);
    }
    BindLocked(*player, identity);
    return player;
}

void PlayerStore::Set(int64_t player, const std::string& name, const std::string& value) {
    std::lock_guard lock(mutex_);
    Statement set(db_,
                  "INSERT INTO player_data (player, name, value) VALUES (?1, ?2, ?3) "
                  "ON CONFLICT (player, name) DO UPDATE SET value = excluded.value");
    set.Bind(1, player).Bind(2, name).Bind(3, value);
    set.Step();
}

std::optional<std::string> PlayerStore::Get(int64_t player, const std::string& name) {
    std::lock_guard lock(mutex_);
    Statement get(db_, "SELECT value FROM player_data WHERE player = ?1 AND name = ?2");
    get.Bind(1, player).Bind(2, name);
    // No row gives nullopt, while a stored empty text comes back as an empty string; callers use
    // the difference.
    if (!get.Step()) return std::nullopt;
    return get.Text(0);
}

std::map<std::string, std::string> PlayerStore::GetAll(int64_t player) {
    std::lock_guard lock(mutex_);
    Statement all(db_, "SELECT name, value FROM player_data WHERE player = ?1");
    all.Bind(1, player);
    std::map<std::string, std::string> data;
    while (all.Step()) data[all.Text(0)] = all.Text(1);
    return data;
}

std::map<int64_t, std::string> PlayerStore::AllWith(const std::string& name) {
    std::lock_guard lock(mutex_);
    Statement all(db_, "SELECT player, value FROM player_data WHERE name = ?1");
    all.Bind(1, name);
    std::map<int64_t, std::string> values;
    while (all.Step()) values[all.Int(0)] = all.Text(1);
    return values;
}

void PlayerStore::Remove(int64_t player) {
    std::lock_guard lock(mutex_);
    // Rows that refer to the player go before the player itself, in keeping with the REFERENCES
    // clauses.
    for (const char* sql :
         {"DELETE FROM player_data WHERE player = ?1", "DELETE FROM player_keys WHERE player = ?1",
          "DELETE FROM players WHERE id = ?1"}) {
        Statement remove(db_, sql);
        remove.Bind(1, player);
        remove.Step();
    }
}

int64_t PlayerStore::PlayerCount() {
    std::lock_guard lock(mutex_);
    Statement count(db_, "SELECT COUNT(*) FROM players");
    count.Step();
    return count.Int(0);
}

void PlayerStore::SetShared(const std::string& name, const std::string& value) {
    std::lock_guard lock(mutex_);
    Statement set(db_,
                  "INSERT INTO shared_data (name, value) VALUES (?1, ?2) "
                  "ON CONFLICT (name) DO UPDATE SET value = excluded.value");
    set.Bind(1, name).Bind(2, value);
    set.Step();
}

std::optional<std::string> PlayerStore::GetShared(const std::string& name) {
    std::lock_guard lock(mutex_);
    Statement get(db_, "SELECT value FROM shared_data WHERE name = ?1");
    get.Bind(1, name);
    if (!get.Step()) return std::nullopt;
    return get.Text(0);
}

}  // namespace standin
