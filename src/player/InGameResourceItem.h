#pragma once

#include <cstdint>
#include <string>

enum class InGameResources : int32_t {
    BOOSTER1 = 0,
    BOOSTER2 = 1,
    BOOSTER3 = 2,
    GOLD = 3,
    POTION = 4,
    INFINITY_LIVES = 5,
};

// One in-game resource and its amount.
class InGameResourceItem {
public:
    // 100 potions.
    InGameResourceItem() = default;
    InGameResourceItem(InGameResources resourceType, int32_t resourceAmount)
        : resourceType(resourceType), resourceAmount(resourceAmount) {}

    InGameResources resourceType = InGameResources::POTION;
    int32_t resourceAmount = 100;

    // The localised name of the kind; empty text for a value that is none of them.
    static std::string GetRewardItemName(InGameResources resourceType);
};
