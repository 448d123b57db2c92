#pragma once

#include <cstdint>
#include <string>

#include "analytics/SnowPlowAnalyticEvent.h"

// The player put on a collectable; equipped unless it is the default skin.
class EvCollectableEquipped : public FHAnalytics::SnowPlowFieldsEvent<EvCollectableEquipped> {
public:
    explicit EvCollectableEquipped(std::string collectable_id);

    bool equipped = false;
    std::string collectable_id;

    template <class F>
    void JsonFields(F& f) {
        f.field("equipped", equipped);
        f.field("collectable_id", collectable_id);
    }
};
