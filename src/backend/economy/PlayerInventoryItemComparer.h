#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "backend/economy/PlayerInventoryItem.h"

// Two items are the same owned instance when their InstanceGUID texts are equal. Serves as both
// the hash and the equality of an unordered container.
struct PlayerInventoryItemComparer {
    bool Equals(const PlayerInventoryItem& x, const PlayerInventoryItem& y) const {
        return x.InstanceGUID == y.InstanceGUID;
    }
    size_t GetHashCode(const PlayerInventoryItem& item) const { return std::hash<std::string>{}(item.InstanceGUID); }

    bool operator()(const PlayerInventoryItem& x, const PlayerInventoryItem& y) const { return Equals(x, y); }
    size_t operator()(const PlayerInventoryItem& item) const { return GetHashCode(item); }
};
