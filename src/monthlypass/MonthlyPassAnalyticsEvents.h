/*
 * Defines the records for a completed quest tier and for an ended season. Each passes itself to
 * its base as the template argument, which lets the base reach JsonFields without a virtual call.
 */
#pragma once

#include <cstdint>
#include <string>

#include "analytics/SnowPlowAnalyticEvent.h"

namespace MonthlyPass::Logic {

// A quest tier was completed and its XP added.
class MonthlyPassQuestTierCompleteEvent : public FHAnalytics::SnowPlowFieldsEvent<MonthlyPassQuestTierCompleteEvent> {
public:
    MonthlyPassQuestTierCompleteEvent(std::string quest_name, std::string quest_group, std::string completed_tier,
                                      int32_t xp_gained, int32_t milestone_reached);

    std::string quest_name;
    std::string quest_group;
    std::string completed_tier;
    int32_t xp_gained;
    // The same number is stored by the tracker and comes back as milestone_reached in the season
    // summary.
    int32_t milestone_reached;

    // The quoted texts are the names in the record, independent of the member names. A new member
    // stays out of the record until it is listed here.
    template <class F>
    void JsonFields(F& f) {
        f.field("quest_name", quest_name);
        f.field("quest_group", quest_group);
        f.field("completed_tier", completed_tier);
        f.field("xp_gained", xp_gained);
        f.field("milestone_reached", milestone_reached);
    }
};

// The summary of a season that has ended, sent when the next one is first seen.
class MonthlyPassSeasonEndedEvent : public FHAnalytics::SnowPlowFieldsEvent<MonthlyPassSeasonEndedEvent> {
public:
    MonthlyPassSeasonEndedEvent(std::string season_name, bool premium_activated, int32_t milestone_reached,
                                int32_t creatures_claimed);

    std::string season_name;
    bool premium_activated;
    int32_t milestone_reached;
    // A count, not a list: the tracker takes it from a set, so stored indices 3, 3 and 5 give 2.
    int32_t creatures_claimed;

    template <class F>
    void JsonFields(F& f) {
        f.field("season_name", season_name);
        f.field("premium_activated", premium_activated);
        f.field("milestone_reached", milestone_reached);
        f.field("creatures_claimed", creatures_claimed);
    }
};

}  // namespace MonthlyPass::Logic
