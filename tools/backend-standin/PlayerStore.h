#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Identity.h"

struct sqlite3;

namespace standin {

// Each player's data in SQLite, found through any of the keys its identity carries (social id,
// games-service id, device id; in that order of weight). A key seen for the first time with a
// known player is bound to that player, so a device that signs in keeps its data.
// Thread-safe: the server answers on several threads.
class PlayerStore {
public:
    // ":memory:" keeps everything in memory; any other text is a database file.
    explicit PlayerStore(const std::string& path = ":memory:");
    ~PlayerStore();
    PlayerStore(const PlayerStore&) = delete;
    PlayerStore& operator=(const PlayerStore&) = delete;

    // A social id the store does not know takes over the oldest player waiting for one.
    std::optional<int64_t> Find(const Identity& identity);
    // Nothing when the identity names no key at all.
    std::optional<int64_t> FindOrCreate(const Identity& identity);
    // A player without keys, kept for the first social id that asks (a stored player for a
    // social login whose id is only known when it signs in). Forgotten when the store closes.
    int64_t CreateWaitingForSocialId();

    void Set(int64_t player, const std::string& name, const std::string& value);
    std::optional<std::string> Get(int64_t player, const std::string& name);
    std::map<std::string, std::string> GetAll(int64_t player);
    // Every player's value of the named part, by player.
    std::map<int64_t, std::string> AllWith(const std::string& name);
    // Forgets the player: its keys and its data.
    void Remove(int64_t player);
    int64_t PlayerCount();
    // Data that belongs to no player (the tribes), by name.
    void SetShared(const std::string& name, const std::string& value);
    std::optional<std::string> GetShared(const std::string& name);

private:
    std::optional<int64_t> FindLocked(const Identity& identity);
    void BindLocked(int64_t player, const Identity& identity);
    void Exec(const char* sql);

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    std::vector<int64_t> waiting_;
};

}  // namespace standin
