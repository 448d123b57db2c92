/*
 * Sends balance and inventory requests for the authorised player and gives the results as tasks.
 * Each request is built inside Guarded, which turns an exception into a faulted task, and passes
 * through OrNothing, which turns an unsuccessful response into nullopt. Callers thus see three
 * outcomes: a value, nothing, or a fault. Economy owns the two clients and hands them out only
 * after authorisation.
 */
#include "backend/Economy.h"

#include <cstdio>

#include "backend/Authorization.h"
#include "engine/Random.h"

using Fernhollow::Utils::RestService;
using Fernhollow::Utils::WebResponse;

namespace {

std::string NewGuid() {
    engine::Random& random = engine::Random::Global();
    uint64_t hi = random.NextUInt64(), lo = random.NextUInt64();
    // Version 4, variant 10xx.
    hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    // Clears the top two bits and sets them to 10, so a leading hex digit F becomes B and C
    // becomes 8.
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    // 32 hex digits, 4 hyphens and the terminating zero.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                  static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                  static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
    return text;
}

// Throws before authorisation, so it is called inside Guarded.
const std::string& User() {
    return Authorization::Instance().GetUserId();
}

// Nothing for a failed request; a faulted task stays faulted.
template <class T>
engine::Task<std::optional<T>> OrNothing(engine::Task<WebResponse<T>> sent) {
    // The continuation's copy of this source completes the very task returned below.
    engine::TaskCompletionSource<std::optional<T>> done;
    sent.ContinueWith([done](const engine::Task<WebResponse<T>>& task) {
        if (task.IsFaulted()) {
            done.SetError(task.Error());
            return;
        }
        const WebResponse<T>& response = task.Result();
        done.SetResult(response.IsSuccessful() ? std::optional<T>(response.Result()) : std::nullopt);
    });
    return done.task();
}

// The path's user is read when the request is built; before the authorisation that fails the task.
template <class F>
auto Guarded(F build) -> decltype(build()) {
    // build runs before this returns, so the lambdas may capture the caller's arguments by
    // reference.
    try {
        return build();
    } catch (...) {
        return decltype(build())::FromError(std::current_exception());
    }
}

}  // namespace

// Every call draws a new id, so two changes of the same amount remain distinct transactions.
Transaction Transaction::Make(int32_t debit, int32_t credit) {
    return Transaction{NewGuid(), engine::DateTime::UtcNow(), debit, credit};
}

engine::Task<std::optional<PlayerBalanceMap>> PlayerBalances::GetBalancesAsync() const {
    return Guarded([&] { return OrNothing(rest_.Get<PlayerBalanceMap>("Balances/" + User())); });
}

// Currency "gold" and user "42" give the path "Balance/gold/42"; the transaction travels as the
// body.
engine::Task<std::optional<PlayerBalance>> PlayerBalances::Change(const std::string& currencyId,
                                                                  const Transaction& t) const {
    return Guarded([&] {
        return OrNothing(rest_.Post<PlayerBalance>("Balance/" + currencyId + "/" + User(),
                                                   RestService::SerializeToValidDictionary(t)));
    });
}

engine::Task<std::optional<PlayerBalance>> PlayerBalances::IncrementBalanceAsync(const std::string& currencyId,
                                                                                 int32_t amount) const {
    return Change(currencyId, Transaction::Make(amount, 0));
}

engine::Task<std::optional<PlayerBalance>> PlayerBalances::DecrementBalanceAsync(const std::string& currencyId,
                                                                                 int32_t amount) const {
    return Change(currencyId, Transaction::Make(0, amount));
}

engine::Task<std::optional<PlayerItemList>> PlayerInventory::GetInventoryAsync() const {
    return Guarded([&] { return OrNothing(rest_.Get<PlayerItemList>("Inventory/" + User())); });
}

engine::Task<std::optional<PlayerItemList>> PlayerInventory::AddInventoryItemAsync(
    const PlayerInventoryItem& item) const {
    return Guarded([&] {
        return OrNothing(
            rest_.Post<PlayerItemList>("Inventory/" + User(), RestService::SerializeToValidDictionary(item)));
    });
}

// Unlike the requests, this throws directly when the player is not authorised. The check comes
// before balances_ is dereferenced.
const PlayerBalances& Economy::GetPlayerBalance() const {
    Authorization::Instance().CheckIsAuthenticated();
    return *balances_;
}

const PlayerInventory& Economy::GetPlayerInventory() const {
    Authorization::Instance().CheckIsAuthenticated();
    return *inventory_;
}

// Replaces both clients, so references obtained earlier from the getters must not be used
// afterwards.
void Economy::Rebuild() {
    balances_.emplace(EconomyUrl, TimeoutSeconds);
    inventory_.emplace(EconomyUrl, TimeoutSeconds);
}
