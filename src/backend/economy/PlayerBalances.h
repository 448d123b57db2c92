#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "backend/economy/PlayerBalance.h"
#include "backend/economy/Transaction.h"
#include "engine/Task.h"
#include "foundation/RestService.h"

// The balance calls of the economy service, each on the path of one user. A call resolves with
// the service's record, or nothing (false for the deletion) when the request failed: transport,
// status or time-out. A reply that does not read, and a call before the authorisation, fail the
// task instead.
class PlayerBalances {
public:
    PlayerBalances(std::string baseUrl, int32_t timeout) : rest(std::move(baseUrl), timeout) {}

    // Every balance of the player by currency id.
    engine::Task<std::optional<PlayerBalanceMap>> GetBalancesAsync() const;
    engine::Task<std::optional<PlayerBalance>> GetPlayerBalanceAsync(const std::string& currencyId) const;
    // The balance after the transaction.
    engine::Task<std::optional<PlayerBalance>> IncrementBalanceAsync(const std::string& currencyId, int32_t amount) const;
    engine::Task<std::optional<PlayerBalance>> DecrementBalanceAsync(const std::string& currencyId, int32_t amount) const;
    engine::Task<bool> DeleteAllAsync(const std::string& currencyId) const;

private:
    engine::Task<std::optional<PlayerBalance>> Change(const std::string& currencyId, const Transaction& t) const;
    Fernhollow::Utils::RestService rest;
};
