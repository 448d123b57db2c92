#pragma once

#include <optional>
#include <vector>

#include "backend/PlayerInventoryItem.h"
#include "foundation/Singleton.h"

// The game's door to the economy service, created on first use. For now only the player's
// inventory as the rest of the game reads it.
class EconomyWrapper : public Singleton<EconomyWrapper> {
public:
    // A new list: the items queued offline, in queue order, then the cached service items; an
    // item is taken only when no item already in the list has its InstanceGUID. None before the
    // cache has been set by an initialisation.
    std::optional<std::vector<PlayerInventoryItem>> ListOfPlayerItems() const;
    // Replaces the cache of the service's items.
    void SetListOfPlayerItems(std::vector<PlayerInventoryItem> items);

    // Item grants made while the service could not be reached, in the order queued.
    const std::vector<PlayerInventoryItem>& OfflineInventory() const { return offlineInventory_; }
    void AddOfflineInventory(PlayerInventoryItem item);

    // Back to the state of a fresh start: no cache, nothing queued.
    void ResetForTests();

private:
    std::optional<std::vector<PlayerInventoryItem>> listOfPlayerItems_;
    std::vector<PlayerInventoryItem> offlineInventory_;
};
