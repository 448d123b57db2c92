#include "backend/economy/Transaction.h"

#include "engine/Crypto.h"

// The id comes from the system's strong generator, not the game's seeded one: a replayed seed
// must not repeat a transaction's id, and a transaction must not shift the game's draws.
Transaction Transaction::Make(int32_t debit, int32_t credit) {
    return Transaction{engine::Crypto::NewUuid(), engine::DateTime::UtcNow(), debit, credit};
}
