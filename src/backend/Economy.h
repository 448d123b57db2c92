#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backend/PlayerInventoryItem.h"
#include "engine/DateTime.h"
#include "engine/Task.h"
#include "foundation/RestService.h"
#include "foundation/Singleton.h"

// One currency's balance on the economy service.
struct PlayerBalance {
    std::string ID;
    int32_t Balance = 0;
    engine::DateTime Modified;
    engine::DateTime Created;

    template <class F>
    void JsonFields(F& f) {
        f.field("ID", ID);
        f.field("Balance", Balance);
        f.field("Modified", Modified);
        f.field("Created", Created);
    }
};

// One change of a balance: Debit added, Credit taken away.
struct Transaction {
    std::string GUID;
    engine::DateTime Date;
    int32_t Debit = 0;
    int32_t Credit = 0;

    // A fresh random id and the current UTC time.
    static Transaction Make(int32_t debit, int32_t credit);

    template <class F>
    void JsonFields(F& f) {
        f.field("GUID", GUID);
        f.field("Date", Date);
        f.field("Debit", Debit);
        f.field("Credit", Credit);
    }
};

using PlayerBalanceMap = std::map<std::string, PlayerBalance>;
using PlayerItemList = std::vector<PlayerInventoryItem>;

// The balance calls. Each resolves with the service's record, or nothing when the request
// failed (transport, status, time-out); a reply that does not read fails the task.
class PlayerBalances {
public:
    explicit PlayerBalances(std::string baseUrl, int32_t timeout) : rest_(std::move(baseUrl), timeout) {}
    engine::Task<std::optional<PlayerBalanceMap>> GetBalancesAsync() const;
    engine::Task<std::optional<PlayerBalance>> IncrementBalanceAsync(const std::string& currencyId, int32_t amount) const;
    engine::Task<std::optional<PlayerBalance>> DecrementBalanceAsync(const std::string& currencyId, int32_t amount) const;

private:
    engine::Task<std::optional<PlayerBalance>> Change(const std::string& currencyId, const Transaction& t) const;
    Fernhollow::Utils::RestService rest_;
};

// The inventory calls, with the same outcomes.
class PlayerInventory {
public:
    explicit PlayerInventory(std::string baseUrl, int32_t timeout) : rest_(std::move(baseUrl), timeout) {}
    engine::Task<std::optional<PlayerItemList>> GetInventoryAsync() const;
    // The whole inventory after the addition.
    engine::Task<std::optional<PlayerItemList>> AddInventoryItemAsync(const PlayerInventoryItem& item) const;

private:
    Fernhollow::Utils::RestService rest_;
};

// The economy service client: per player, a balance per currency and an inventory of items.
// Every path ends with the user id of Authorization.
class Economy : public Singleton<Economy> {
public:
    // The service's base address (ends with "/"); a setting, pointed at a stand-in by
    // `marble --backend` and by tests.
    static inline std::string EconomyUrl = "https://economy.invalid/";
    // Seconds before a request gives up.
    static inline int32_t TimeoutSeconds = 10;

    // The service's PlayerBalance and PlayerInventory members (named Get... as the record
    // types share those names). Throw NotAuthenticatedException before the authorisation.
    const PlayerBalances& GetPlayerBalance() const;
    const PlayerInventory& GetPlayerInventory() const;

    // Builds the clients again on the current address and time-out (tests that move them).
    void Rebuild();

private:
    friend class Singleton<Economy>;
    Economy() { Rebuild(); }
    std::optional<PlayerBalances> balances_;
    std::optional<PlayerInventory> inventory_;
};
