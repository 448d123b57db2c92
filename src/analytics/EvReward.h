#pragma once

#include <string>

#include "analytics/SnowPlowAnalyticEvent.h"

namespace FHAnalytics {

// The player was given a reward: what, why, and the group it belongs to.
class EvReward : public SnowPlowFieldsEvent<EvReward> {
public:
    EvReward(std::string reward_type, std::string reason, std::string group_id);

    std::string reward_type;
    std::string reason;
    std::string group_id;

    template <class F>
    void JsonFields(F& f) {
        f.field("reward_type", reward_type);
        f.field("reason", reason);
        f.field("group_id", group_id);
    }
};

}  // namespace FHAnalytics
