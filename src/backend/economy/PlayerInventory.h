#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/economy/PlayerInventoryItem.h"
#include "engine/Task.h"
#include "foundation/RestService.h"

using PlayerItemList = std::vector<PlayerInventoryItem>;

// The inventory calls of the economy service, with the outcomes of the balance calls.
class PlayerInventory {
public:
    PlayerInventory(std::string baseUrl, int32_t timeout) : rest(std::move(baseUrl), timeout) {}

    engine::Task<std::optional<PlayerItemList>> GetInventoryAsync() const;
    // The whole inventory after the addition.
    engine::Task<std::optional<PlayerItemList>> AddInventoryItemAsync(const PlayerInventoryItem& inventoryItem) const;
    engine::Task<bool> DeleteAllAsync() const;

private:
    Fernhollow::Utils::RestService rest;
};
