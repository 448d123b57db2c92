/*
 * Hands out the economy clients once Authorization is initialised, and throws before that.
 */
#include "backend/economy/Economy.h"

#include "backend/economy/Authorization.h"

const PlayerBalances& Economy::PlayerBalance() const {
    Authorization::Instance().CheckIsAuthenticated();
    return *balances;
}

const ::PlayerInventory& Economy::PlayerInventory() const {
    Authorization::Instance().CheckIsAuthenticated();
    return *inventory;
}

const ::PlayerPurchase& Economy::PlayerPurchase() const {
    Authorization::Instance().CheckIsAuthenticated();
    return purchase;
}

// emplace destroys the old client, so references from PlayerBalance or PlayerInventory must not be
// kept across this call.
void Economy::Rebuild() {
    balances.emplace(EconomyUrl, TimeoutSeconds);
    inventory.emplace(EconomyUrl, TimeoutSeconds);
}
