#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "backend/economy/PlayerBalance.h"
#include "backend/economy/PlayerBalances.h"
#include "backend/economy/PlayerInventory.h"
#include "backend/economy/PlayerInventoryItem.h"
#include "backend/economy/PlayerPurchase.h"
#include "foundation/Singleton.h"

// The economy service client: per player, a balance per currency and an inventory of items.
// Every path ends with the user id of Authorization. Nothing is cached: each call is one request.
class Economy : public Singleton<Economy> {
public:
    // The service's base address, ending with "/"; `marble --economy URL` sets it. The default
    // never resolves, so a request to it fails at once.
    static inline std::string EconomyUrl = "https://economy.invalid/";
    // Seconds before a request gives up.
    static inline int32_t TimeoutSeconds = 10;

    // Each throws NotAuthenticatedException before the authorisation.
    const PlayerBalances& PlayerBalance() const;
    const ::PlayerInventory& PlayerInventory() const;
    const ::PlayerPurchase& PlayerPurchase() const;

    // Builds the clients again on the current address and time-out.
    void Rebuild();

private:
    friend class Singleton<Economy>;
    Economy() { Rebuild(); }
    std::optional<PlayerBalances> balances;
    std::optional<::PlayerInventory> inventory;
    ::PlayerPurchase purchase;
};
