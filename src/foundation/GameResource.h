#pragma once

#include <cstdint>

#include "foundation/ResourceType.h"
#include "foundation/Reward.h"

// The older resource record; converts to a reward.
class GameResource {
public:
    ResourceType Type = ResourceType::Superstorm;
    int32_t Amount = 0;
    bool UnlimitedAmountAvailable = false;
    int32_t AvailabilityTimeLength = 0;  // minutes

    // Taken as it stands, without the override rule. A life with unlimited time is infinite
    // lives for that many minutes; a type outside the table gives none with the amount.
    Reward ToReward() const;

    template <class F>
    void JsonFields(F& f) {
        f.field("Type", Type);
        f.field("Amount", Amount);
        f.field("UnlimitedAmountAvailable", UnlimitedAmountAvailable);
        f.field("AvailabilityTimeLength", AvailabilityTimeLength);
    }
};
