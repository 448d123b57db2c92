/*
 * Reads, extends and clears the player's item list with requests that share one path, "Inventory/"
 * plus the user's id, and differ in the HTTP method.
 */
#include "backend/economy/PlayerInventory.h"

#include "backend/economy/EconomyCalls.h"

using EconomyCalls::Guarded;
using EconomyCalls::OrNothing;
using EconomyCalls::User;
using Fernhollow::Utils::RestService;

engine::Task<std::optional<PlayerItemList>> PlayerInventory::GetInventoryAsync() const {
    return Guarded([&] { return OrNothing(rest.Get<PlayerItemList>("Inventory/" + User())); });
}

engine::Task<std::optional<PlayerItemList>> PlayerInventory::AddInventoryItemAsync(
    const PlayerInventoryItem& inventoryItem) const {
    // inventoryItem is captured by reference, so it must be serialised before Guarded returns.
    return Guarded([&] {
        return OrNothing(
            rest.Post<PlayerItemList>("Inventory/" + User(), RestService::SerializeToValidDictionary(inventoryItem)));
    });
}

engine::Task<bool> PlayerInventory::DeleteAllAsync() const {
    return Guarded([&] { return EconomyCalls::Deleted(rest.Delete("Inventory/" + User())); });
}
