/*
 * Carries one change of a collectable as public fields, which JsonFields hands to a visitor under
 * their JSON names.
 */
#pragma once

#include <cstdint>
#include <string>

#include "analytics/SnowPlowAnalyticEvent.h"

// A collectable (a shooter bought with gems) entered the player's stash.
class EvCollectableChange : public FHAnalytics::SnowPlowFieldsEvent<EvCollectableChange> {
public:
    EvCollectableChange(int32_t stash, int32_t amount, std::string collectable_id, std::string group_id,
                        std::string reason, bool equipped);

    // The numbers and the flag have no default, so a constructor must set them.
    int32_t stash;
    int32_t amount;
    std::string collectable_id;
    std::string group_id;
    std::string reason;
    bool equipped;

    // A new member must be listed here too, or the visitor does not see it.
    template <class F>
    void JsonFields(F& f) {
        f.field("stash", stash);
        f.field("amount", amount);
        f.field("collectable_id", collectable_id);
        f.field("group_id", group_id);
        f.field("reason", reason);
        f.field("equipped", equipped);
    }
};
