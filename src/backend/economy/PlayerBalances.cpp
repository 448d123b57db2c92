/*
 * Sends each balance operation as one REST request whose path ends in the player's id from User().
 * The reads and the deletion go straight out, while both amount changes meet in Change, which
 * posts a Transaction and hands back the balance the service answers with.
 */
#include "backend/economy/PlayerBalances.h"

#include "backend/economy/EconomyCalls.h"

using EconomyCalls::Guarded;
using EconomyCalls::OrNothing;
using EconomyCalls::User;
using Fernhollow::Utils::RestService;

engine::Task<std::optional<PlayerBalanceMap>> PlayerBalances::GetBalancesAsync() const {
    return Guarded([&] { return OrNothing(rest.Get<PlayerBalanceMap>("Balances/" + User())); });
}

engine::Task<std::optional<PlayerBalance>> PlayerBalances::GetPlayerBalanceAsync(const std::string& currencyId) const {
    return Guarded([&] { return OrNothing(rest.Get<PlayerBalance>("Balance/" + currencyId + "/" + User())); });
}

engine::Task<std::optional<PlayerBalance>> PlayerBalances::Change(const std::string& currencyId,
                                                                  const Transaction& t) const {
    // The lambda borrows currencyId and t by reference, and t is the caller's temporary, so the
    // body has to be serialised before Guarded returns.
    return Guarded([&] {
        return OrNothing(
            rest.Post<PlayerBalance>("Balance/" + currencyId + "/" + User(), RestService::SerializeToValidDictionary(t)));
    });
}

engine::Task<std::optional<PlayerBalance>> PlayerBalances::IncrementBalanceAsync(const std::string& currencyId,
                                                                                 int32_t amount) const {
    return Change(currencyId, Transaction::Make(amount, 0));
}

engine::Task<std::optional<PlayerBalance>> PlayerBalances::DecrementBalanceAsync(const std::string& currencyId,
                                                                                 int32_t amount) const {
    // The direction lies in the field, not in the sign: taking 5 away posts Debit 0 and Credit 5,
    // not a Debit of -5.
    return Change(currencyId, Transaction::Make(0, amount));
}

// The plural path, unlike the single balance's.
engine::Task<bool> PlayerBalances::DeleteAllAsync(const std::string& currencyId) const {
    return Guarded([&] { return EconomyCalls::Deleted(rest.Delete("Balances/" + currencyId + "/" + User())); });
}
