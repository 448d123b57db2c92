#pragma once

#include <string>

// One item of the player's inventory on the economy service. Shooters are items named by the
// shooter's id.
struct PlayerInventoryItem {
    std::string ItemGUID;      // the item's name; a shooter's id for shooters
    std::string InstanceGUID;  // this copy of the item; two items with one instance are one item
    bool Unlimited = false;    // owned without time limit
};
