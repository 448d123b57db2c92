#pragma once

#include <cstdint>
#include <string>

#include "engine/DateTime.h"

// One item of the player's inventory on the economy service. Shooters are items named by the
// shooter's id, at most one per shooter.
struct PlayerInventoryItem {
    std::string ItemGUID;      // the item's name; a shooter's id for shooters
    std::string InstanceGUID;  // this copy of the item (empty for shooters)
    std::string InstanceData;
    engine::DateTime Created;   // device's local time when the game made the item
    engine::DateTime Modified;
    int32_t Uses = 0;          // try-out levels left
    bool Unlimited = false;    // owned without time limit
    engine::DateTime UnlimitedToTime = engine::DateTime::MinValue;  // end of a rental, UTC

    template <class F>
    void JsonFields(F& f) {
        f.field("ItemGUID", ItemGUID);
        f.field("InstanceGUID", InstanceGUID);
        f.field("InstanceData", InstanceData);
        f.field("Created", Created);
        f.field("Modified", Modified);
        f.field("Uses", Uses);
        f.field("Unlimited", Unlimited);
        f.field("UnlimitedToTime", UnlimitedToTime);
    }
};
